/*
 * Swaps the two panel objects when the lift meets its target, then moves the machine on through
 * `brdgcons::po`, which must be set by then.
 */
#include "game/construction/brdpick.hpp"

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/brdgcons.hpp"

namespace croc::game {

void brdpick::describe(croc::TypeBuilder<brdpick>& t) {
    CROC_FIELDS(t, brdgepane1, brdgepanel2);
    t.expect("the pick-up target \"panelpick2\" is in the scene",
             [](const brdpick& p) { return missingTags(p.world(), {"panelpick2"}); });
}

void brdpick::onCreated() {
    panelpick2Tag_ = world().tagId("panelpick2");
}

void brdpick::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId != panelpick2Tag_) return;
    brdgepane1->setActive(true);
    brdgepanel2->setActive(false);
    brdgcons& machine = *brdgcons::po;
    machine.panelpicked();
    machine.jackup();
    // `liftStop` switched `pfor` off and `panelpicked` restores only `mainfor`, so it is turned on
    // here.
    machine.pfor->setActive(true);
}

}  // namespace croc::game
