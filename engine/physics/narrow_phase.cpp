#include "engine/physics/narrow_phase.hpp"

#include <algorithm>
#include <cmath>

namespace croc::physics_detail {

btScalar sphereBoxSeparation(const btVector3& centre, btScalar radius, const btTransform& box,
                             const btVector3& core, btScalar margin) {
    const btVector3 local = box.invXform(centre);
    const btVector3 nearest(std::clamp(local.x(), -core.x(), core.x()),
                            std::clamp(local.y(), -core.y(), core.y()),
                            std::clamp(local.z(), -core.z(), core.z()));
    return (local - nearest).length() - radius - margin;
}

btScalar boxesSeparation(const btTransform& a, const btVector3& halfA, const btTransform& b,
                         const btVector3& halfB) {
    // B in A's frame: its axes are the columns of r, its centre t.
    const btMatrix3x3 r = a.getBasis().transposeTimes(b.getBasis());
    const btVector3 t = (b.getOrigin() - a.getOrigin()) * a.getBasis();  // row vector: Aᵀ d
    btMatrix3x3 absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            absR[i][j] = std::abs(r[i][j]);
    btScalar separation = -BT_LARGE_FLOAT;
    auto axis = [&](btScalar distance, btScalar reach, btScalar length) {
        separation = std::max(separation, (std::abs(distance) - reach) / length);
    };
    for (int i = 0; i < 3; ++i)  // A's faces
        axis(t[i], halfA[i] + halfB.dot(absR[i]), 1);
    for (int j = 0; j < 3; ++j)  // B's faces
        axis(t.dot(r.getColumn(j)), halfA.dot(absR.getColumn(j)) + halfB[j], 1);
    // A's edge i crossed with B's edge j; edges (nearly) parallel make no axis of their own.
    constexpr btScalar parallel = 1e-6f;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
            if (length < parallel) continue;
            axis(t[i2] * r[i1][j] - t[i1] * r[i2][j],
                 halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j] + halfB[j1] * absR[i][j2] +
                     halfB[j2] * absR[i][j1],
                 length);
        }
    }
    return separation;
}

namespace {

btScalar sphereRadius(const btCollisionShape& shape) {
    return static_cast<const btSphereShape&>(shape).getRadius();
}

// Bullet keeps a point further apart than the pair's contact breaking threshold (a share of the
// smaller shape's size) out of its manifold, so a gap beyond it does not reach.
btScalar reachableGap(const btCollisionObject& a, const btCollisionObject& b, btScalar gap) {
    if (gap <= 0) return gap;
    return std::min({gap, a.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                     b.getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold)});
}

bool sphereBoxTouch(const btCollisionObject& sphere, const btCollisionObject& box, btScalar gap) {
    gap = reachableGap(sphere, box, gap);
    const auto& shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
    return sphereBoxSeparation(sphere.getWorldTransform().getOrigin(),
                               sphereRadius(*sphere.getCollisionShape()), box.getWorldTransform(),
                               shape.getHalfExtentsWithoutMargin(), shape.getMargin()) < gap;
}

}  // namespace

PrimitiveAnswer primitivesTouch(const btCollisionObject& a, const btCollisionObject& b, btScalar gap) {
    const int typeA = a.getCollisionShape()->getShapeType();
    const int typeB = b.getCollisionShape()->getShapeType();
    auto answer = [](bool touching) { return touching ? PrimitiveAnswer::Touching : PrimitiveAnswer::Apart; };
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE) {
        return answer(spheresTouch(a.getWorldTransform().getOrigin(), sphereRadius(*a.getCollisionShape()),
                                   b.getWorldTransform().getOrigin(), sphereRadius(*b.getCollisionShape()),
                                   gap));
    }
    if (typeA == SPHERE_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE)
        return answer(sphereBoxTouch(a, b, gap));
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == SPHERE_SHAPE_PROXYTYPE)
        return answer(sphereBoxTouch(b, a, gap));
    if (typeA == BOX_SHAPE_PROXYTYPE && typeB == BOX_SHAPE_PROXYTYPE) {
        const auto& boxA = static_cast<const btBoxShape&>(*a.getCollisionShape());
        const auto& boxB = static_cast<const btBoxShape&>(*b.getCollisionShape());
        // Bullet's box pair test: the outer boxes, and only when they overlap, whatever the gap.
        return answer(boxesSeparation(a.getWorldTransform(), boxA.getHalfExtentsWithMargin(),
                                      b.getWorldTransform(), boxB.getHalfExtentsWithMargin()) < 0);
    }
    return PrimitiveAnswer::NotPrimitive;
}

}  // namespace croc::physics_detail
