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

TEST(NarrowPhase, OtherShapesAreLeftToBullet) {
    btCylinderShape cylinder(btVector3(1, 1, 1));
    btSphereShape sphere(1);
    btCollisionObject a, b;
    a.setCollisionShape(&cylinder);
    b.setCollisionShape(&sphere);
    EXPECT_EQ(primitivesTouch(a, b, 0), PrimitiveAnswer::NotPrimitive);
    EXPECT_EQ(primitivesTouch(b, a, 0), PrimitiveAnswer::NotPrimitive);
}

}  // namespace
}  // namespace croc::physics_detail
