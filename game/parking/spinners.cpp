/*
 * Turns props about the up axis, one by a fixed step and one by elapsed time.
 */
#include "game/parking/spinners.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void Bus_Move::describe(croc::TypeBuilder<Bus_Move>&) {}

void Bus_Move::onAfterFrame() {
    // The rate follows the frame rate: 60 degrees a second at 60 frames, 30 at 30.
    transform().rotate(croc::axis::up, degreesPerFrame);
}

void crorota::describe(croc::TypeBuilder<crorota>& t) {
    CROC_FIELDS(t, A);
}

void crorota::onFrame() {
    transform().rotate(croc::axis::up, degreesPerSecond * deltaTime());
}

}  // namespace croc::game
