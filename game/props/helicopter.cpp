/*
 * Scales the angle by the frame time, which keeps the speed independent of the frame rate: at 90
 * degrees a second, a frame of 0.02 s turns 1.8 degrees.
 */
#include "game/props/helicopter.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void helicopter::describe(croc::TypeBuilder<helicopter>& t) {
    CROC_FIELDS(t, CapsulePivot, player, HeliSpeedAccMission);
}

void helicopter::onFrame() {
    transform().rotateAround(CapsulePivot->transform().position(), croc::axis::up,
                             HeliSpeedAccMission * deltaTime());
}

}  // namespace croc::game
