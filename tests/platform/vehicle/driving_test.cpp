// The driver's arithmetic: pedals, heading, corners and braking.
#include "platform/vehicle/driving.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace croc::platform::driving {
namespace {

TEST(Driving, PedalsBrakeBeforeTheyReverse) {
    struct Case {
        const char* name;
        float axis;
        bool gas, brake;
        float speed;
        float throttle, brakeOut;
    };
    // Past a speed of 1, the last argument of pedals, a push against the motion brakes; below it
    // the same push drives: -0.8 at speed 10 is brake 0.8, at 0.5 throttle -0.8. A pressed button
    // overrides the axis, the brake button acting like a stick pulled fully back, and both
    // together give nothing.
    const Case cases[] = {
        {"idle", 0, false, false, 5, 0, 0},
        {"half forward", 0.5f, false, false, 0, 0.5f, 0},
        {"back while rolling forward brakes", -0.8f, false, false, 10, 0, 0.8f},
        {"back when nearly stopped reverses", -0.8f, false, false, 0.5f, -0.8f, 0},
        {"back while already reversing keeps reversing", -1, false, false, -4, -1, 0},
        {"forward while rolling backward brakes", 1, false, false, -3, 0, 1},
        {"forward when nearly stopped backward drives", 1, false, false, -0.5f, 1, 0},
        {"gas button is full throttle", 0, true, false, 0, 1, 0},
        {"gas button beats a pulled stick", -1, true, false, 10, 1, 0},
        {"brake button while rolling", 0, false, true, 10, 0, 1},
        {"brake button when stopped reverses", 0, false, true, 0, -1, 0},
        {"both buttons cancel", 0, true, true, 10, 0, 0},
        {"axis beyond 1 is clamped", 3, false, false, 0, 1, 0},
    };
    for (const Case& c : cases) {
        const Pedals p = pedals(c.axis, c.gas, c.brake, c.speed, 1);
        EXPECT_FLOAT_EQ(p.throttle, c.throttle) << c.name;
        EXPECT_FLOAT_EQ(p.brake, c.brakeOut) << c.name;
    }
}

TEST(Driving, HeadingErrorIsSignedRightPositive) {
    struct Case {
        const char* name;
        Vec3 position, forward, target;
        float degrees;
    };
    // Only x and z count. Facing +x, right is -z, so the target at (5, 0, 0) seen from (5, 0, 5)
    // is at +90. With no flat direction to measure, on the target or facing straight up, the
    // answer is 0 and not NaN.
    const Case cases[] = {
        {"dead ahead", {0, 0, 0}, {0, 0, 1}, {0, 0, 10}, 0},
        {"to the right", {0, 0, 0}, {0, 0, 1}, {10, 0, 10}, 45},
        {"to the left", {0, 0, 0}, {0, 0, 1}, {-10, 0, 0}, -90},
        {"height does not count", {0, 5, 0}, {0, 0.5f, 1}, {0, -3, 10}, 0},
        {"from elsewhere, facing +x", {5, 0, 5}, {1, 0, 0}, {5, 0, 0}, 90},
        {"on the target", {1, 0, 1}, {0, 0, 1}, {1, 2, 1}, 0},
        {"no flat forward", {0, 0, 0}, {0, 1, 0}, {10, 0, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(headingError(c.position, c.forward, c.target), c.degrees, 1e-3f) << c.name;
    // Straight behind is a half turn either way.
    EXPECT_NEAR(std::fabs(headingError({0, 0, 0}, {0, 0, 1}, {0, 0, -5})), 180, 1e-3f);
}

// The turn is the angle between the leg into the middle point and the leg out of it. It carries no
// sign: the third case bends left and still gives 45.
TEST(Driving, TurnAnglesAndCornerSpeeds) {
    EXPECT_NEAR(turnAngle({0, 0, 0}, {0, 0, 10}, {0, 0, 20}), 0, 1e-3f);
    EXPECT_NEAR(turnAngle({0, 0, 0}, {0, 0, 10}, {10, 0, 10}), 90, 1e-3f);
    EXPECT_NEAR(turnAngle({0, 0, 0}, {0, 0, 10}, {-10, 0, 20}), 45, 1e-3f);
    EXPECT_NEAR(turnAngle({0, 0, 0}, {0, 0, 10}, {0, 0, 0}), 180, 1e-3f);
    EXPECT_EQ(turnAngle({0, 0, 0}, {0, 0, 0}, {5, 0, 5}), 0) << "a leg of no length is no turn";

    struct Case {
        float turn, speed;
    };
    // The speed falls in a straight line from 30 at no turn to 10 at 90 degrees, so 45 gives 30 -
    // 20 * 45 / 90 = 20. Sharper turns stay at 10, and the sign of the turn is ignored.
    const Case cases[] = {{0, 30}, {45, 20}, {90, 10}, {135, 10}, {-45, 20}};
    for (const Case& c : cases)
        EXPECT_NEAR(cornerSpeed(c.turn, 30, 10), c.speed, 1e-4f) << "turn " << c.turn;
}

TEST(Driving, BrakingSpeedStopsInTime) {
    // Braking at a from v over d ends at sqrt(v² - 2 a d): exactly the corner's speed.
    struct Case {
        float there, distance, decel;
    };
    const Case cases[] = {{10, 50, 8}, {0, 20, 5}, {15, 0, 8}, {5, 100, 2}};
    for (const Case& c : cases) {
        // For the first case this is sqrt(10² + 2 * 8 * 50) = 30, and the check below brakes from
        // it back to 10.
        const float now = brakingSpeed(c.there, c.distance, c.decel);
        EXPECT_NEAR(std::sqrt(now * now - 2 * c.decel * c.distance), c.there, 1e-3f)
            << c.there << " over " << c.distance;
    }
    // A negative distance counts as none; put into the formula as it is, it would give sqrt(144 -
    // 80) = 8 and slow the car for a corner already passed.
    EXPECT_FLOAT_EQ(brakingSpeed(12, -5, 8), 12) << "behind the corner already";
}

TEST(Driving, HoldSpeedPushesShortAndBrakesFast) {
    struct Case {
        const char* name;
        float speed, wanted;
        float throttle, brake;
    };
    // With a gain of 0.5 and a slack of 2, throttle is half the shortfall, capped at 1: one short
    // gives 0.5. Braking counts only the excess past the slack, so 22.5 against 20 gives 0.5 *
    // (2.5 - 2) = 0.25.
    const Case cases[] = {
        {"far short: full throttle", 0, 20, 1, 0},
        {"a little short", 19, 20, 0.5f, 0},
        {"on the speed", 20, 20, 0, 0},
        {"fast within the slack coasts", 21, 20, 0, 0},
        {"fast beyond the slack brakes", 24, 20, 0, 1},
        {"just past the slack brakes gently", 22.5f, 20, 0, 0.25f},
    };
    for (const Case& c : cases) {
        const Pedals p = holdSpeed(c.speed, c.wanted, 0.5f, 2);
        EXPECT_FLOAT_EQ(p.throttle, c.throttle) << c.name;
        EXPECT_FLOAT_EQ(p.brake, c.brake) << c.name;
    }
}

}  // namespace
}  // namespace croc::platform::driving
