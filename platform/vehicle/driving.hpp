#pragma once
// What a driver works out before it touches the pedals and the wheel: pure
// functions of positions, angles and speeds, shared by the player's
// controller and the waypoint driver. Angles in degrees, speeds in m/s, and
// everything on the ground plane (y is ignored).

#include "engine/core/math.hpp"

namespace croc::platform::driving {

struct Pedals {
    float throttle = 0;  // -1 to 1
    float brake = 0;     // 0 to 1
};

// The pedals from a forward axis (-1 to 1) and the gas and brake buttons at this
// forward speed. Pulling back (or the brake button) brakes while the car still
// rolls forwards faster than `reverseBelow`, and reverses once it is slower;
// pushing forwards while rolling backwards faster than that brakes first too.
Pedals pedals(float forwardAxis, bool gasHeld, bool brakeHeld, float forwardSpeed, float reverseBelow);

// Signed turn from `forward` to the direction from `position` to `target`:
// positive to the right (y up, z forward), -180 to 180; 0 when either is flat zero.
float headingError(const Vec3& position, const Vec3& forward, const Vec3& target);

// How sharply the path turns at `at` between the legs from `previous` and to
// `next`: 0 straight on, 180 straight back.
float turnAngle(const Vec3& previous, const Vec3& at, const Vec3& next);

// The speed to take a turn of `turnDegrees` at: `straightSpeed` when straight,
// falling linearly to `rightAngleSpeed` at 90 degrees and staying there beyond.
float cornerSpeed(float turnDegrees, float straightSpeed, float rightAngleSpeed);

// The fastest a car may go now and still slow to `speedThere` within `distance`
// braking at `deceleration` (m/s²).
float brakingSpeed(float speedThere, float distance, float deceleration);

// Pedals that bring `speed` to `wanted`: throttle in proportion to the shortfall,
// brake once the car is more than `slack` too fast.
Pedals holdSpeed(float speed, float wanted, float gain, float slack);

// Flat distance between two points.
float flatDistance(const Vec3& a, const Vec3& b);

}  // namespace croc::platform::driving
