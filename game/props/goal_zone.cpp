/*
 * Runs the goal's bindings a single time: reached is set before they run, so an entry raised while
 * they work already finds it true and returns.
 */
#include "game/props/goal_zone.hpp"

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/scene_checks.hpp"

namespace croc::game {

void goal_zone::describe(croc::TypeBuilder<goal_zone>& t) {
    CROC_FIELDS(t, onEnter, reached);
    expectOwnTrigger(t, "the goal is never reached");
}

void goal_zone::onTriggerEnter(const croc::Contact& contact) {
    if (reached || !contact.compareTag("Player")) return;
    reached = true;
    croc::invokeAll(world(), onEnter);
}

}  // namespace croc::game
