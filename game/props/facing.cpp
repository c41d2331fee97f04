/*
 * Drops the height difference before building the direction, so the arrow or farmer never tilts
 * toward a target above or below.
 */
#include "game/props/facing.hpp"

namespace croc::game {

void turnLevelToward(croc::Transform& t, const croc::Vec3& from, const croc::Vec3& target, float dt) {
    const croc::Vec3 level{target.x - from.x, 0, target.z - from.z};
    if (!(level.x * level.x + level.z * level.z > 0)) return;
    // At a dt of 0.01 the fraction is 0.5, half the remaining turn; from 0.02 up the turn
    // completes within the frame.
    t.setRotation(croc::slerp(t.rotation(), croc::lookRotation(level), dt * 50));
}

}  // namespace croc::game
