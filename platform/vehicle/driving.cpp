/*
 * Works out pedals, heading angles and target speeds from plain values, keeping no state between
 * calls. Positions are first flattened to x and z, and the angle functions compare headings in
 * degrees. The results can be chained: turnAngle feeds cornerSpeed, whose speed can serve as
 * speedThere in brakingSpeed, and that result as wanted in holdSpeed.
 */
#include "platform/vehicle/driving.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace croc::platform::driving {

namespace {

constexpr float rightAngle = 90;

Vec2 flat(const Vec3& v) {
    return {v.x, v.z};
}

// Heading of a flat direction: 0 along +z, 90 along +x.
float headingOf(const Vec2& d) {
    return glm::degrees(std::atan2(d.x, d.y));
}

bool isZero(const Vec2& d) {
    return d.x == 0 && d.y == 0;
}

}  // namespace

Pedals pedals(float forwardAxis, bool gasHeld, bool brakeHeld, float forwardSpeed, float reverseBelow) {
    float ask = clamp(forwardAxis, -1.0f, 1.0f);
    if (gasHeld) ask = 1;
    // Read last, so the brake overrides the axis; with the gas held too, both pedals stay at 0.
    if (brakeHeld) ask = gasHeld ? 0 : -1;
    Pedals p;
    if (ask > 0) {
        // With reverseBelow at 0.5, a full forward ask brakes at -3 but drives at -0.2.
        if (forwardSpeed < -reverseBelow) {
            p.brake = ask;
        } else {
            p.throttle = ask;
        }
    } else if (ask < 0) {
        if (forwardSpeed > reverseBelow) {
            p.brake = -ask;
        } else {
            p.throttle = ask;
        }
    }
    return p;
}

float headingError(const Vec3& position, const Vec3& forward, const Vec3& target) {
    const Vec2 to = flat(target) - flat(position);
    const Vec2 ahead = flat(forward);
    // A zero direction has no heading, yet atan2 would still return an angle for it.
    if (isZero(to) || isZero(ahead)) return 0;
    return deltaAngle(headingOf(ahead), headingOf(to));
}

float turnAngle(const Vec3& previous, const Vec3& at, const Vec3& next) {
    const Vec2 in = flat(at) - flat(previous);
    const Vec2 out = flat(next) - flat(at);
    if (isZero(in) || isZero(out)) return 0;
    return std::fabs(deltaAngle(headingOf(in), headingOf(out)));
}

float cornerSpeed(float turnDegrees, float straightSpeed, float rightAngleSpeed) {
    // With 20 straight and 8 at a right angle, 45 degrees gives a factor of 0.5 and a speed of 14.
    return lerp(straightSpeed, rightAngleSpeed, std::fabs(turnDegrees) / rightAngle);
}

float brakingSpeed(float speedThere, float distance, float deceleration) {
    const float d = std::max(distance, 0.0f);
    const float a = std::max(deceleration, 0.0f);
    // For speedThere 5, distance 25 and deceleration 4 this is the root of 25 + 200, which is 15.
    return std::sqrt(speedThere * speedThere + 2 * a * d);
}

Pedals holdSpeed(float speed, float wanted, float gain, float slack) {
    Pedals p;
    const float shortfall = wanted - speed;
    if (shortfall > 0) {
        p.throttle = clamp01(shortfall * gain);
    } else if (-shortfall > slack) {
        // Subtracting the slack lets the brake grow from 0: speed 13, wanted 10, slack 1 and gain
        // 0.25 give 0.5. Within the slack both pedals stay at 0.
        p.brake = clamp01((-shortfall - slack) * gain);
    }
    return p;
}

float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(flat(a) - flat(b));
}

}  // namespace croc::platform::driving
