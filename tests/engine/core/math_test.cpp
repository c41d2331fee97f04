/*
 * Checks the angle, quaternion and interpolation helpers, whose angles are in degrees and whose
 * axes are left-handed. Most tests run a table of inputs and use SCOPED_TRACE or a streamed
 * message to name the failing row. Rotations are compared by the angle between them or by the
 * vector they turn, because q and -q are the same rotation. The comparison helpers at the top rest
 * on deltaAngle and angleBetween, which have tests of their own further down, so a fault in either
 * can show up in many tests at once.
 */
#include "engine/core/math.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>

namespace croc {
namespace {

constexpr float tolerance = 1e-4f;

// The tolerance bounds the length of the whole difference, not each component by itself.
void expectNear(const Vec3& actual, const Vec3& expected, float tol = tolerance) {
    EXPECT_LE(glm::length(actual - expected), tol)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// Same angle modulo 360.
void expectSameAngle(float actual, float expected, float tol = tolerance) {
    // The difference is wrapped first, so 359.9999 counts as about 0.0001 away from 0 instead of
    // nearly a full turn.
    EXPECT_NEAR(deltaAngle(actual, expected), 0, tol) << "actual " << actual << ", expected " << expected;
}

void expectSameRotation(const Quat& actual, const Quat& expected, float degreesTol = 1e-2f) {
    EXPECT_LE(angleBetween(actual, expected), degreesTol)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// Shared by the next two tests: `expected` is where `input` ends up after the turn.
struct TurnCase {
    Vec3 euler;  // degrees
    Vec3 input;
    Vec3 expected;
};

// The left-handed conventions: y turns forward to right, x turns forward down, z turns up to the left.
TEST(Math, HandednessOfPositiveTurns) {
    const TurnCase cases[] = {
        {{0, 90, 0}, axis::forward, axis::right},   {{90, 0, 0}, axis::forward, -axis::up},
        {{0, 0, 90}, axis::up, -axis::right},       {{0, 90, 0}, axis::right, -axis::forward},
        {{0, -90, 0}, axis::forward, -axis::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(glm::to_string(c.euler));
        expectNear(rotate(quatFromEuler(c.euler), c.input), c.expected);
        // Each row turns about a single axis. The loop finds that axis and repeats the turn with
        // angleAxis, so both ways of building a rotation must agree on the sign.
        for (int i = 0; i < 3; ++i) {
            if (c.euler[i] == 0) continue;
            Vec3 unit{0, 0, 0};
            unit[i] = 1;
            expectNear(rotate(angleAxis(c.euler[i], unit), c.input), c.expected);
        }
    }
}

// z is applied first, then x, then y.
TEST(Math, EulerOrderIsZThenXThenY) {
    // The rows tell the orders apart. In the first, turning about y before x would leave up alone
    // and then take it to forward, not to right.
    const TurnCase cases[] = {
        {{90, 90, 0}, axis::up, axis::right},       // x takes up to forward, y takes forward to right
        {{0, 90, 90}, axis::up, axis::forward},     // z takes up to left, y takes left to forward
        {{90, 0, 90}, axis::up, -axis::right},      // z takes up to left, x leaves left alone
        {{90, 0, 90}, axis::right, axis::forward},  // z takes right to up, x takes up to forward
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(glm::to_string(c.euler));
        expectNear(rotate(quatFromEuler(c.euler), c.input), c.expected);
    }
}

// The two differ where an angle lies outside 0 to 360 or where another triple describes the same
// rotation: {30, 450, -30} reads back as {30, 90, 330}.
struct EulerCase {
    Vec3 set;
    Vec3 readBack;
};

TEST(Math, EulerAnglesReadBackIn0To360) {
    const EulerCase cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -90}, {0, 0, 270}},
        {{0, 180, 0}, {0, 180, 0}},
        {{0, 0, 180}, {0, 0, 180}},
        {{0, 270, 0}, {0, 270, 0}},
        {{-30, 200, 100}, {330, 200, 100}},
        {{30, 450, -30}, {30, 90, 330}},
        {{370, -10, 720}, {10, 350, 0}},
        {{180, 0, 0}, {0, 180, 180}},  // x is read in -90..90 (270..360 for the negative half)
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // at x = 90 only y - z is defined; z reads 0
        {{-90, 30, 20}, {270, 50, 0}},  // at x = -90 only y + z
        {{270, 0, 0}, {270, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(glm::to_string(c.set));
        const Vec3 e = eulerFromQuat(quatFromEuler(c.set));
        for (int i = 0; i < 3; ++i) {
            // The range needs its own check, since the comparison below would also accept 360 for
            // 0 or -90 for 270.
            EXPECT_GE(e[i], 0);
            EXPECT_LT(e[i], 360);
            expectSameAngle(e[i], c.readBack[i], 1e-3f);
        }
    }
}

// Every reading gives back the rotation it was read from, including at and near the poles.
TEST(Math, EulerRoundTripKeepsTheRotation) {
    // The x values crowd both poles, down to a ten-thousandth of a degree, and go past them. There
    // the angles read differ from those set, as 135 comes back as 45 with y and z turned by 180,
    // so the rotations are compared and not the numbers.
    const float xs[] = {0, 45, 89.99f, 89.9999f, 90, 90.0001f, 135, 180, -89.9999f, -90, 269, 300};
    const float others[] = {0, 30, 90, 180, -120, 400};
    for (float x : xs)
        for (float y : others)
            for (float z : others) {
                const Quat q = quatFromEuler({x, y, z});
                const Vec3 e = eulerFromQuat(q);
                SCOPED_TRACE(glm::to_string(Vec3{x, y, z}) + " read " + glm::to_string(e));
                // Stops at a NaN first, so that it is not reported as a wrong rotation.
                ASSERT_FALSE(std::isnan(e.x) || std::isnan(e.y) || std::isnan(e.z));
                expectSameRotation(quatFromEuler(e), q);
            }
}

// A pole reached by composing turns carries float noise in the x rotation; it still reads as x = 90, z = 0,
// with the whole turn about y (yaw - roll) in y rather than split at random between y and z.
TEST(Math, EulerAtAComposedPoleIsStable) {
    // The two x turns of 30 and 60 add up to the pole. For i = 3 the yaw is 111 and the roll 33,
    // so y must read 78.
    for (float i = 0; i < 10; ++i) {
        const float yaw = 37 * i, roll = 11 * i;
        SCOPED_TRACE(yaw);
        // The rightmost turn is applied first: roll, then the two pitches, then yaw, the same z,
        // x, y order quatFromEuler uses.
        const Quat q = angleAxis(yaw, axis::up) * angleAxis(30, axis::right) * angleAxis(60, axis::right) *
                       angleAxis(roll, axis::forward);
        const Vec3 e = eulerFromQuat(q);
        expectSameAngle(e.x, 90, 1e-3f);
        expectSameAngle(e.y, yaw - roll, 1e-3f);
        expectSameAngle(e.z, 0, 1e-3f);
    }
}

// The first component is w, so the first case is the identity at twice unit length. Scaling must
// not change the angles read, and an all-zero quaternion, which has no direction to normalise,
// reads as no turn.
TEST(Math, EulerOfUnnormalisedOrDegenerateQuaternions) {
    expectNear(eulerFromQuat(Quat{2, 0, 0, 0}), {0, 0, 0});
    expectNear(eulerFromQuat(quatFromEuler({0, 90, 0}) * 3.0f), {0, 90, 0});
    expectNear(eulerFromQuat(Quat{0, 0, 0, 0}), {0, 0, 0});
}

// The result lies in 0 up to but not including 360. The case -1e-7 is the awkward one: adding 360
// to it in float rounds to exactly 360, which must still come out as 0.
TEST(Math, NormalizeAngle) {
    const std::pair<float, float> cases[] = {{0, 0},   {-90, 270},     {360, 0},   {720, 0},   {-360, 0},
                                             {725, 5}, {359.5, 359.5}, {-0.0f, 0}, {-1e-7f, 0}};
    for (auto [in, out] : cases) {
        const float r = normalizeAngle(in);
        EXPECT_GE(r, 0) << in;
        EXPECT_LT(r, 360) << in;
        expectSameAngle(r, out);
    }
    // Negative zero equals zero in every comparison, so only the sign bit can show that it was
    // removed.
    EXPECT_FALSE(std::signbit(normalizeAngle(-0.0f)));
}

// The result lies above -180 and up to 180 inclusive: a half turn reads +180, 190 becomes -170 and
// -181 becomes 179. Whole turns in the input drop out, so 720 to 10 is 10.
TEST(Math, DeltaAngleIsShortestSigned) {
    struct Case {
        float from, to, delta;
    };
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {0, 190, -170},
                          {720, 10, 10},  {-10, 10, 20}, {0, -181, 179}, {45, 45, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(deltaAngle(c.from, c.to), c.delta, tolerance) << c.from << " " << c.to;
}

// From 350 to 10 the short way is +20, so a quarter of it gives 355 and half gives 360, the same
// angle as 0. A t outside 0 to 1 stays at the nearer end.
TEST(Math, LerpAngleGoesTheShortWayAndClamps) {
    struct Case {
        float a, b, t, angle;
    };
    const Case cases[] = {{350, 10, 0.5f, 0}, {350, 10, 0.25f, 355}, {10, 350, 0.5f, 0},
                          {350, 10, -1, 350}, {350, 10, 2, 10},      {0, 270, 0.5f, 315}};
    for (const auto& c : cases)
        expectSameAngle(lerpAngle(c.a, c.b, c.t), c.angle);
}

// lerp holds t within 0 to 1, for vectors as well, while lerpUnclamped runs on past both ends.
// repeat wraps into 0 up to but not including the length, so -1 over 3 gives 2 and 3 over 3 gives
// 0.
TEST(Math, ScalarHelpers) {
    EXPECT_EQ(clamp(5, 0, 3), 3);
    EXPECT_EQ(clamp(-5, 0, 3), 0);
    EXPECT_EQ(clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(clamp(1.5f, -1.0f, 1.0f), 1);
    EXPECT_FLOAT_EQ(clamp01(-0.5f), 0);
    EXPECT_FLOAT_EQ(clamp01(0.25f), 0.25f);
    EXPECT_FLOAT_EQ(lerp(0, 10, 1.5f), 10);
    EXPECT_FLOAT_EQ(lerp(0, 10, -1), 0);
    EXPECT_FLOAT_EQ(lerp(2, 4, 0.5f), 3);
    EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, 1.5f), 15);
    EXPECT_FLOAT_EQ(lerpUnclamped(0, 10, -0.5f), -5);
    expectNear(lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 3), {2, 4, 6});
    expectNear(lerp(Vec3{0, 0, 0}, Vec3{2, 4, 6}, 0.5f), {1, 2, 3});
    EXPECT_FLOAT_EQ(repeat(7, 3), 1);
    EXPECT_FLOAT_EQ(repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(repeat(3, 3), 0);
    EXPECT_FLOAT_EQ(repeat(2.5f, 3), 2.5f);
}

TEST(Math, MoveTowardsNeverOvershoots) {
    struct Case {
        float current, target, maxDelta, result;
    };
    const Case cases[] = {
        {0, 10, 3, 3}, {0, 10, 30, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, -1, 0.25f, -0.25f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(moveTowards(c.current, c.target, c.maxDelta), c.result);

    // The target is 5 away, so a step of 2 covers two fifths of (3, 4, 0).
    expectNear(moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 2), {1.2f, 1.6f, 0});
    // Exact equality is meant: arriving must give the target itself, or a caller looping until p
    // == target, as below, might never finish.
    EXPECT_EQ(moveTowards(Vec3{0, 0, 0}, Vec3{3, 4, 0}, 10), Vec3(3, 4, 0));
    Vec3 p{1, 2, 3};
    const Vec3 target{-4, 0.5f, 7};
    float previous = glm::length(target - p);
    // The distance is about 6.58, so steps of 0.7 arrive on the tenth. The limit of 100 only keeps
    // a function that never arrives from hanging the test.
    for (int i = 0; i < 100 && p != target; ++i) {
        p = moveTowards(p, target, 0.7f);
        const float left = glm::length(target - p);
        EXPECT_LT(left, previous);
        previous = left;
    }
    EXPECT_EQ(p, target);
}

// A t of 2 or -1 gives the nearer end, and the result between two unit quaternions is again of
// unit length.
TEST(Math, SlerpHalfwayShortestAndClamped) {
    const Quat a = angleAxis(0, axis::up);
    const Quat b = angleAxis(90, axis::up);
    expectSameRotation(slerp(a, b, 0.5f), angleAxis(45, axis::up), 1e-3f);
    expectSameRotation(slerp(a, b, 2), b, 1e-3f);
    expectSameRotation(slerp(a, b, -1), a, 1e-3f);
    // 270 about y is -90 the short way.
    expectSameRotation(slerp(a, angleAxis(270, axis::up), 0.5f), angleAxis(-45, axis::up), 1e-3f);
    EXPECT_NEAR(glm::length(slerp(a, b, 0.3f)), 1, 1e-6f);
}

TEST(Math, AngleBetween) {
    const Quat q = quatFromEuler({10, 20, 30});
    EXPECT_NEAR(angleBetween(Quat{1, 0, 0, 0}, angleAxis(90, axis::up)), 90, 1e-3f);
    EXPECT_NEAR(angleBetween(q, -q), 0, 1e-3f);
    EXPECT_NEAR(angleBetween(q, q * angleAxis(170, axis::right)), 170, 1e-3f);
    // Half of 0.01 degrees has a cosine that rounds to 1 in float, so an angle taken from the
    // arccosine of a float dot product would read 0 here.
    EXPECT_NEAR(angleBetween(q, q * angleAxis(0.01f, axis::forward)), 0.01f, 1e-4f);
}

// The forward direction need not be of unit length, and up is only a hint. It is bent until it is
// perpendicular to forward, so looking along (1, 1, 0) with up as the hint gives an up of (-1, 1,
// 0), normalised.
TEST(Math, LookRotation) {
    struct Case {
        Vec3 forward, up, expectedUp;
    };
    const Case cases[] = {
        {{1, 0, 0}, axis::up, axis::up},
        {{0, 0, -5}, axis::up, axis::up},
        {{1, 1, 0}, axis::up, glm::normalize(Vec3{-1, 1, 0})},
        {{0, 0, 1}, {1, 1, 0}, glm::normalize(Vec3{1, 1, 0})},
        {{0, 1, 0}, axis::up, -axis::forward},  // straight up: pitched back, right stays x
        {{0, -1, 0}, axis::up, axis::forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(glm::to_string(c.forward) + " up " + glm::to_string(c.up));
        const Quat q = lookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1, 1e-5f);
        expectNear(rotate(q, axis::forward), glm::normalize(c.forward));
        expectNear(rotate(q, axis::up), c.expectedUp);
    }
    // A zero vector names no direction, and the answer is the identity, not NaN.
    expectSameRotation(lookRotation({0, 0, 0}), Quat{1, 0, 0, 0});
}

}  // namespace
}  // namespace croc
