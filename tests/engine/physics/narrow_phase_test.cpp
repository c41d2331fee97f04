// The engine's own sphere and box tests against Bullet's pair tests: the same answer for every
// pair of shapes built as colliders build them, at any rotation, away from the exact boundary.
#include "engine/physics/narrow_phase.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

namespace croc::physics_detail {
namespace {

// A collider's Bullet shape: a sphere of its radius, or a box whose margin lies inside its
// outer extents (at most Bullet's default margin, a tenth of its smallest half extent).
std::unique_ptr<btConvexInternalShape> colliderShape(bool sphere, const btVector3& half) {
    if (sphere) return std::make_unique<btSphereShape>(half.x());
    const btScalar margin = std::min(btScalar(CONVEX_DISTANCE_MARGIN), 0.1f * half.minAxis());
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(margin);
    box->setImplicitShapeDimensions(half - btVector3(margin, margin, margin));
    return box;
}

struct Body {
    std::unique_ptr<btConvexInternalShape> shape;
    btCollisionObject object;

    Body(bool sphere, const btVector3& half, const btTransform& pose) : shape(colliderShape(sphere, half)) {
        object.setCollisionShape(shape.get());
        object.setWorldTransform(pose);
    }
};

// Bullet's answer: any contact point of its pair test closer than `gap`.
bool bulletTouches(btCollisionDispatcher& dispatcher, Body& a, Body& b, btScalar gap) {
    btCollisionObjectWrapper wa(nullptr, a.shape.get(), &a.object, a.object.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper wb(nullptr, b.shape.get(), &b.object, b.object.getWorldTransform(), -1, -1);
    btCollisionAlgorithm* algorithm =
        dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    btManifoldResult result(&wa, &wb);
    btDispatcherInfo info;
    algorithm->processCollision(&wa, &wb, info, &result);
    bool touching = false;
    if (btPersistentManifold* manifold = result.getPersistentManifold())
        for (int i = 0; i < manifold->getNumContacts(); ++i)
            touching = touching || manifold->getContactPoint(i).getDistance() < gap;
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return touching;
}

// Our separation of the pair, measured against the gap its test uses.
btScalar ourMargin(Body& a, Body& b, btScalar gap) {
    const bool sa = a.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool sb = b.shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const btTransform& ta = a.object.getWorldTransform();
    const btTransform& tb = b.object.getWorldTransform();
    if (sa && sb)
        return (ta.getOrigin() - tb.getOrigin()).length() - a.shape->getMargin() - b.shape->getMargin();
    if (sa || sb) {
        Body& sphere = sa ? a : b;
        Body& box = sa ? b : a;
        gap = std::min({gap, a.shape->getContactBreakingThreshold(gContactBreakingThreshold),
                        b.shape->getContactBreakingThreshold(gContactBreakingThreshold)});
        const auto& shape = static_cast<const btBoxShape&>(*box.shape);
        return sphereBoxSeparation(sphere.object.getWorldTransform().getOrigin(), sphere.shape->getMargin(),
                                   box.object.getWorldTransform(), shape.getHalfExtentsWithoutMargin(),
                                   shape.getMargin()) -
               gap;
    }
    return boxesSeparation(ta, static_cast<btBoxShape&>(*a.shape).getHalfExtentsWithMargin(), tb,
                           static_cast<btBoxShape&>(*b.shape).getHalfExtentsWithMargin());
}

struct BulletDispatch {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
};

TEST(NarrowPhase, AgreesWithBulletOnRandomPairsOfSpheresAndBoxes) {
    BulletDispatch bullet;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    auto size = [&] { return 0.05f + 2.5f * unit(random) * unit(random); };
    auto rotation = [&] {
        btQuaternion q(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f);
        return q.length2() < 1e-4f ? btQuaternion::getIdentity() : q.normalized();
    };
    constexpr btScalar boundary = 2e-3f;  // Bullet's iterative tests settle within this
    int compared[2] = {0, 0};             // apart, touching
    for (int i = 0; i < 40000; ++i) {
        const bool sphereA = i % 3 == 0, sphereB = i % 2 == 0;
        const btVector3 halfA(size(), size(), size()), halfB(size(), size(), size());
        const btScalar reach =
            (sphereA ? halfA.x() : halfA.length()) + (sphereB ? halfB.x() : halfB.length());
        const btVector3 direction = quatRotate(rotation(), btVector3(1, 0, 0));
        const btScalar distance = reach * (0.2f + 0.9f * unit(random));
        Body a(sphereA, halfA, btTransform(rotation(), btVector3(0, 1, 0)));
        Body b(sphereB, halfB, btTransform(rotation(), btVector3(0, 1, 0) + direction * distance));
        const btScalar gap = i % 4 == 0 ? btScalar(0.01) : btScalar(0);
        const btScalar margin = ourMargin(a, b, gap);
        if (std::abs(margin) < boundary) continue;
        const bool expected = bulletTouches(bullet.dispatcher, a, b, gap);
        const PrimitiveAnswer ours = primitivesTouch(a.object, b.object, gap);
        ASSERT_EQ(ours == PrimitiveAnswer::Touching, expected)
            << "case " << i << (sphereA ? " sphere" : " box") << (sphereB ? "-sphere" : "-box")
            << " separation " << margin << " gap " << gap;
        ++compared[expected ? 1 : 0];
    }
    // Both answers come up often, so the comparison covers each.
    EXPECT_GT(compared[0], 5000);
    EXPECT_GT(compared[1], 5000);
}

// A sharp box and Bullet's rounded one differ at edges and corners by up to the margin; a sphere
// there is apart, as Bullet says. Along a face the two are the same.
TEST(NarrowPhase, ASphereByABoxCornerMeetsTheRoundedCornerBulletSees) {
    BulletDispatch bullet;
    struct Case {
        const char* what;
        btVector3 centre;
        bool touching;
    };
    const Case cases[] = {
        {"off the corner, inside the sharp box's reach", btVector3(1.05f, 1.05f, 1.05f), false},
        {"closer to the corner", btVector3(1.02f, 1.02f, 1.02f), true},
        {"off a face", btVector3(1.09f, 0.5f, 0), true},
        {"further off a face", btVector3(1.11f, 0.5f, 0), false},
        {"inside the box", btVector3(0.2f, 0.3f, -0.5f), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Body box(false, btVector3(1, 1, 1), btTransform::getIdentity());
        Body sphere(true, btVector3(0.1f, 0, 0), btTransform(btQuaternion::getIdentity(), c.centre));
        EXPECT_EQ(bulletTouches(bullet.dispatcher, sphere, box, 0), c.touching);
        EXPECT_EQ(primitivesTouch(sphere.object, box.object, 0) == PrimitiveAnswer::Touching, c.touching);
        EXPECT_EQ(primitivesTouch(box.object, sphere.object, 0) == PrimitiveAnswer::Touching, c.touching);
    }
}

// A sweep's answer: where it first touched, on the collider, and the collider's normal there.
struct Cast {
    bool hit = false;
    btScalar fraction = 1;
    btVector3 point{0, 0, 0}, normal{0, 0, 0};
};

// Bullet's convex cast of an upright capsule (a sphere when halfHeight is 0), as queries had it.
Cast bulletCast(btScalar radius, btScalar halfHeight, const btVector3& from, const btVector3& to,
                Body& body) {
    const btCapsuleShape capsule(radius, 2 * halfHeight);
    const btSphereShape sphere(radius);
    const btConvexShape& shape = halfHeight > 0 ? static_cast<const btConvexShape&>(capsule) : sphere;
    btCollisionWorld::ClosestConvexResultCallback nearest(from, to);
    btCollisionWorld::objectQuerySingle(&shape, btTransform(btQuaternion::getIdentity(), from),
                                        btTransform(btQuaternion::getIdentity(), to), &body.object,
                                        body.shape.get(), body.object.getWorldTransform(), nearest, 0);
    return {nearest.hasHit(), nearest.m_closestHitFraction, nearest.m_hitPointWorld,
            nearest.m_hitNormalWorld};
}

Cast ourCast(btScalar radius, btScalar halfHeight, const btVector3& from, const btVector3& to, Body& body,
             SweepAnswer& answer) {
    SweepTouch touch;
    answer = sweepUpright(from, to, radius, halfHeight, body.object, touch);
    if (answer != SweepAnswer::Touch) return {};
    return {true, touch.fraction, touch.point, touch.normal};
}

// Bullet's convex cast steps towards the touch and stops once the shapes are within a millimetre,
// so its fraction lies between where ours would touch a capsule a millimetre fatter and where ours
// touches, give or take its single precision; a sweep grazing within that millimetre may touch for
// Bullet and not for us. Its point is on the collider where the capsule touches it: ours, or
// elsewhere on the same flat patch where the two meet flat on.
void expectSameCast(const Cast& ours, const Cast& theirs, const Cast& fatter, const btVector3& from,
                    const btVector3& to, btScalar radius, btScalar halfHeight) {
    constexpr btScalar precision = 5e-4f;  // m
    const btScalar length = (to - from).length();
    if (theirs.hit != ours.hit) {
        EXPECT_TRUE(theirs.hit && fatter.hit) << "only a graze within a millimetre touches for one of us";
        return;
    }
    if (!ours.hit) return;
    EXPECT_LE(theirs.fraction * length, ours.fraction * length + precision) << "not past our touch";
    EXPECT_GE(theirs.fraction * length, fatter.fraction * length - precision) << "not before the millimetre";
    EXPECT_GT(ours.normal.dot(theirs.normal), 0.999f);
    EXPECT_NEAR((theirs.point - ours.point).dot(ours.normal), 0, 2e-3f) << "on the same tangent plane";
    const btVector3 centre = from.lerp(to, ours.fraction);
    const btVector3 up(0, halfHeight, 0);
    const btVector3 axis =
        centre + up * std::clamp((theirs.point - centre).dot(up) / std::max(up.length2(), btScalar(1e-12)),
                                 btScalar(-1), btScalar(1));
    if (ours.fraction > 0) {  // (a start into the collider has it on the collider's far side)
        EXPECT_NEAR((theirs.point - axis).length(), radius, 2e-3f) << "on our capsule where it touches";
    }
}

TEST(NarrowPhaseSweeps, AgreeWithBulletsConvexCastOnRandomSweeps) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(0, 1);
    auto size = [&] { return 0.05f + 2.0f * unit(random) * unit(random); };
    auto anyRotation = [&] {
        btQuaternion q(unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.5f);
        return q.length2() < 1e-4f ? btQuaternion::getIdentity() : q.normalized();
    };
    auto direction = [&] { return quatRotate(anyRotation(), btVector3(1, 0, 0)); };
    const btVector3 place(1, 2, 3);
    int outcomes[4] = {};  // neither touched, both, both from the start, left to Bullet (a deep start)
    for (int i = 0; i < 20000; ++i) {
        const bool sphere = i % 3 == 0;
        // Boxes turned any way, about y only (the game's usual), or not at all.
        const btQuaternion rotation = i % 4 == 0   ? btQuaternion::getIdentity()
                                      : i % 4 == 1 ? btQuaternion(btVector3(0, 1, 0), 6.28f * unit(random))
                                                   : anyRotation();
        const btVector3 half(size(), size(), size());
        Body body(sphere, half, btTransform(rotation, place));
        const btScalar radius = 0.1f + 0.5f * unit(random);
        const btScalar halfHeight = i % 5 == 0 ? 0 : 0.1f + unit(random);
        const btScalar reach = (sphere ? half.x() : half.length()) + radius + halfHeight;
        const btVector3 heading = direction();
        const btScalar length = 0.2f + 4 * unit(random);
        btVector3 from =
            place + direction() * reach * unit(random) - heading * length * (0.2f + unit(random));
        SweepAnswer answer;
        Cast ours = ourCast(radius, halfHeight, from, from + heading * length, body, answer);
        // Every other touch is swept again from about where it touched, within a few mm of it,
        // in any direction: a start in contact, apart or a little into the collider.
        if (i % 2 == 0 && ours.hit) {
            const btVector3 touched = from + heading * length * ours.fraction;
            from = touched + ours.normal * (0.008f * unit(random) - 0.004f);
        }
        const btVector3 to = i % 2 == 0 && ours.hit ? from + direction() * length : from + heading * length;
        ours = ourCast(radius, halfHeight, from, to, body, answer);
        if (answer == SweepAnswer::NotOurs) {
            ++outcomes[3];
            continue;
        }
        SweepAnswer fatAnswer;
        const Cast fatter = ourCast(radius + 0.001f, halfHeight, from, to, body, fatAnswer);
        const Cast theirs = bulletCast(radius, halfHeight, from, to, body);
        SCOPED_TRACE(testing::Message() << "case " << i << (sphere ? " sphere" : " box"));
        if (fatAnswer == SweepAnswer::Touch && fatter.fraction == 0 && !(ours.hit && ours.fraction == 0)) {
            continue;  // within a hair of the millimetre Bullet counts as a touch at the start
        }
        expectSameCast(ours, theirs, fatter, from, to, radius, halfHeight);
        ++outcomes[!ours.hit ? 0 : ours.fraction == 0 ? 2 : 1];
    }
    // Each outcome comes up often, so the comparison covers each.
    for (const int n : outcomes)
        EXPECT_GT(n, 500);
}

TEST(NarrowPhaseSweeps, EdgesCornersAndStarts) {
    // A capsule of radius 0.4 m and caps 0.5 m above and below its centre (a sphere where the half
    // height is 0), against a box of half extents 1 (its rounded core 0.96, its margin 0.04) or a
    // sphere of radius 0.5, at the origin.
    const btQuaternion none = btQuaternion::getIdentity();
    const btQuaternion turned(btVector3(0, 1, 0), SIMD_PI / 4);  // an edge towards -x
    const btScalar diagonal = 0.96f * std::sqrt(2.0f) + 0.04f;   // that edge's x, negated
    const btVector3 corner = btVector3(1, 1, 1).normalized();
    // Passing 0.438 m from an edge's core, the capsule's 0.44 m reach meets it this far short of it.
    const btScalar catching = std::sqrt(0.44f * 0.44f - 0.438f * 0.438f);
    struct Case {
        const char* what;
        bool sphereCollider;
        btQuaternion rotation;
        btScalar halfHeight;
        btVector3 from, to;
        SweepAnswer answer;
        btScalar distance;  // m, where it touches
        btVector3 normal;
    };
    const Case cases[] = {
        {"landing on the top face",
         false,
         none,
         0.5f,
         {0.3f, 3, 0.2f},
         {0.3f, 0, 0.2f},
         SweepAnswer::Touch,
         1.1f,
         {0, 1, 0}},
        {"the side against a face",
         false,
         none,
         0.5f,
         {-3, 0.2f, 0},
         {0, 0.2f, 0},
         SweepAnswer::Touch,
         1.6f,
         {-1, 0, 0}},
        {"the side against an edge",
         false,
         turned,
         0.5f,
         {-3, 0, 0},
         {0, 0, 0},
         SweepAnswer::Touch,
         3 - diagonal - 0.4f,
         {-1, 0, 0}},
        {"grazing past an edge",
         false,
         turned,
         0.5f,
         {-3, 0, -diagonal - 0.402f},
         {3, 0, -diagonal - 0.402f},
         SweepAnswer::Miss,
         0,
         {0, 0, 0}},
        {"just catching an edge",
         false,
         turned,
         0.5f,
         {-3, 0, -diagonal - 0.398f},
         {3, 0, -diagonal - 0.398f},
         SweepAnswer::Touch,
         3 - catching,
         btVector3(-catching, 0, -0.438f).normalized()},
        {"a sphere into a corner",
         false,
         none,
         0,
         corner * 4,
         {0, 0, 0},
         SweepAnswer::Touch,
         4 - 0.96f * std::sqrt(3.0f) - 0.44f,
         corner},
        {"a cap into a corner", false, none, 0.5f, corner * 4 + btVector3(0, 0.5f, 0), btVector3(0, 0.5f, 0),
         SweepAnswer::Touch, 4 - 0.96f * std::sqrt(3.0f) - 0.44f, corner},
        {"parallel to a face, apart",
         false,
         none,
         0.5f,
         {-3, 1.9015f, 0},
         {3, 1.9015f, 0},
         SweepAnswer::Miss,
         0,
         {0, 0, 0}},
        {"resting on a face, moving along it",
         false,
         none,
         0.5f,
         {0, 1.9005f, 0},
         {3, 1.9005f, 0},
         SweepAnswer::Miss,
         0,
         {0, 0, 0}},
        {"resting on a face, moving into it",
         false,
         none,
         0.5f,
         {0, 1.9005f, 0},
         {0.5f, 1.5f, 0},
         SweepAnswer::Touch,
         0,
         {0, 1, 0}},
        {"a little into a face, moving out",
         false,
         none,
         0.5f,
         {0, 1.89f, 0},
         {0, 3, 0},
         SweepAnswer::Miss,
         0,
         {0, 0, 0}},
        {"not moving, though in contact",
         false,
         none,
         0.5f,
         {0, 1.9f, 0},
         {0, 1.9f, 0},
         SweepAnswer::Miss,
         0,
         {0, 0, 0}},
        {"its axis inside the box",
         false,
         none,
         0.5f,
         {0, 0.5f, 0},
         {0, -3, 0},
         SweepAnswer::NotOurs,
         0,
         {0, 0, 0}},
        {"the side against a sphere",
         true,
         none,
         0.5f,
         {-3, 0.3f, 0},
         {3, 0.3f, 0},
         SweepAnswer::Touch,
         2.1f,
         {-1, 0, 0}},
        {"a cap onto a sphere", true, none, 0.5f, {0, 3, 0}, {0, 0, 0}, SweepAnswer::Touch, 1.6f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Body body(c.sphereCollider, btVector3(c.sphereCollider ? 0.5f : 1, 1, 1), btTransform(c.rotation));
        SweepAnswer answer;
        const Cast ours = ourCast(0.4f, c.halfHeight, c.from, c.to, body, answer);
        ASSERT_EQ(answer, c.answer);
        if (answer == SweepAnswer::NotOurs) continue;
        if (ours.hit) {
            EXPECT_NEAR(ours.fraction * (c.to - c.from).length(), c.distance, 1e-4f);
            EXPECT_GT(ours.normal.dot(c.normal), 1 - 1e-5f);
        }
        SweepAnswer fatAnswer;
        const Cast fatter = ourCast(0.401f, c.halfHeight, c.from, c.to, body, fatAnswer);
        expectSameCast(ours, bulletCast(0.4f, c.halfHeight, c.from, c.to, body), fatter, c.from, c.to, 0.4f,
                       c.halfHeight);
    }
}

TEST(NarrowPhase, OtherShapesAreLeftToBullet) {
    btCylinderShape cylinder(btVector3(1, 1, 1));
    btSphereShape sphere(1);
    btCollisionObject a, b;
    a.setCollisionShape(&cylinder);
    b.setCollisionShape(&sphere);
    EXPECT_EQ(primitivesTouch(a, b, 0), PrimitiveAnswer::NotPrimitive);
    EXPECT_EQ(primitivesTouch(b, a, 0), PrimitiveAnswer::NotPrimitive);
    SweepTouch touch;
    EXPECT_EQ(sweepUpright(btVector3(-3, 0, 0), btVector3(3, 0, 0), 0.4f, 0.5f, a, touch),
              SweepAnswer::NotOurs);
}

}  // namespace
}  // namespace croc::physics_detail
