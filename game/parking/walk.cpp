/*
 * Turns a person towards a tagged object each frame and removes them on contact. The tag is used
 * twice: as text to find the object to face, and as a number to compare with each contact, so any
 * collider with that tag counts as the car's arrival.
 */
#include "game/parking/walk.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/parking/scene_expect.hpp"

namespace croc::game {

void walk::describe(croc::TypeBuilder<walk>& t) {
    CROC_FIELDS(t, player);
    t.expect("a car part tagged \"parkingtag\"", [](const walk& w) {
        return expectTagged(w.world(), "parkingtag", "the person has no car to face");
    });
    // Stricter than expectTrigger, which takes any collider kind, because onTriggerEnter switches
    // off a BoxCollider.
    t.expect("a trigger box collider on its object", [](const walk& w) -> std::optional<std::string> {
        const auto* box = w.object().getComponent<croc::BoxCollider>();
        if (box != nullptr && box->isTrigger) return std::nullopt;
        return std::string("no trigger BoxCollider on its object: the car never reaches the person");
    });
}

void walk::onCreated() {
    parkingTag_ = world().tagId("parkingtag");
}

void walk::onStarted() {
    // Looked up once, so the person goes on facing this object even if the tag later moves to
    // another.
    player = world().findWithTagFirst("parkingtag");
}

void walk::onFrame() {
    transform().lookAt(player->transform().position());
}

void walk::onTriggerEnter(const croc::Contact& contact) {
    // Written before the tag test, so this line alone does not mean the car arrived.
    log().game("win          " + contact.otherObject().name());
    if (contact.tagId != parkingTag_) return;
    object().setActive(false);
    croc::Handle<croc::BoxCollider> box(object().getComponent<croc::BoxCollider>());
    box->setEnabled(false);
}

}  // namespace croc::game
