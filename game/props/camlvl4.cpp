/*
 * Shows the first camera at the start, which gives cam an active one to move on from.
 */
#include "game/props/camlvl4.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/cycle.hpp"

namespace croc::game {

void camlvl4::describe(croc::TypeBuilder<camlvl4>& t) {
    CROC_FIELDS(t, cam1, cam2, btns);
    CROC_OPS(t, cam);
}

void camlvl4::onStarted() {
    cam1->setActive(true);
    btns->setActive(true);
}

void camlvl4::cam() {
    advanceRing({&cam1, &cam2});
}

}  // namespace croc::game
