/*
 * Keeps the rocks hidden until the player enters, then shows them and clears the gate. Switching
 * off its own object does not cut the method short, so the gate is still hidden afterwards.
 */
#include "game/props/rockfall.hpp"

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/scene_checks.hpp"

namespace croc::game {

void rockfall::describe(croc::TypeBuilder<rockfall>& t) {
    CROC_FIELDS(t, Rocklvl1, gate);
    expectOwnTrigger(t, "the rocks never fall");
}

void rockfall::onStarted() {
    Rocklvl1->setActive(false);
}

void rockfall::onTriggerEnter(const croc::Contact& contact) {
    if (!contact.compareTag("Player")) return;
    Rocklvl1->setActive(true);
    object().setActive(false);
    gate->setActive(false);
}

}  // namespace croc::game
