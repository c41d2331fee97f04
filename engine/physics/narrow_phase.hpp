#pragma once
// Exact tests of our own for the primitive pairs the colliders make (sphere and box, in any
// pair and rotation; scale is already in the shapes' sizes), giving the same answer as
// Bullet's pair tests without their contact points: Bullet tests a sphere against a box by
// its general convex algorithm (a distance, then a penetration depth), the slowest part of a
// step where triggers only need a yes or no.
//
// Each test answers with a signed separation in m: how far apart the shapes are, negative
// when they overlap; a pair touches when the separation is below the gap its kind allows.
// A sphere is its centre and radius. A Bullet box is its core (the half extents without the
// margin) grown by the margin, with rounded edges and corners as Bullet's convex algorithm
// sees it; Bullet's own box pair test takes the outer box, sharp, and reports only boxes that
// overlap.

#include <btBulletCollisionCommon.h>

namespace croc::physics_detail {

// Two spheres closer than `gap`, as Bullet's sphere pair test says: it reports only spheres
// that reach each other.
inline bool spheresTouch(const btVector3& a, btScalar radiusA, const btVector3& b, btScalar radiusB,
                         btScalar gap) {
    const btScalar len = (a - b).length();
    const btScalar reach = radiusA + radiusB;
    return !(len > reach) && len - reach < gap;
}

// A sphere against a box whose core has half extents `core` and whose rounded skin is `margin`:
// the distance between the surfaces, as Bullet's convex algorithm works it out.
btScalar sphereBoxSeparation(const btVector3& centre, btScalar radius, const btTransform& box,
                             const btVector3& core, btScalar margin);

// Two sharp boxes of these half extents: the largest gap along any separating axis of the
// two (their faces and the crosses of their edges). Positive exactly when they are apart, and
// then at most their distance; negative when they overlap, by at least its size along every
// axis.
btScalar boxesSeparation(const btTransform& a, const btVector3& halfA, const btTransform& b,
                         const btVector3& halfB);

// A sweep's first touch of a collider: how far along the sweep (0 to 1), the point on the
// collider's surface and its unit normal there, pointing back at the swept shape.
struct SweepTouch {
    btScalar fraction = 1;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

enum class SweepAnswer { Miss, Touch, NotOurs };

// An upright capsule (its caps' centres `halfHeight` above and below its centre; a sphere when
// 0) moving from `from` to `to`, against a sphere or box collision object, as Bullet's convex
// cast answers it, exactly where Bullet stops within a millimetre of the touch:
// - apart at the start, the first touch on the way, if any;
// - closer than a millimetre at the start (overlapping a little too), a touch at 0 when the move
//   heads into the collider along the normal between the two, else nothing (it passes);
// - not moving, nothing.
// NotOurs for any other shape, and for a start so deep that the capsule's axis is within
// millimetres of the collider's core: Bullet's penetration depth decides those.
SweepAnswer sweepUpright(const btVector3& from, const btVector3& to, btScalar radius, btScalar halfHeight,
                         const btCollisionObject& object, SweepTouch& touch);

enum class PrimitiveAnswer { Apart, Touching, NotPrimitive };

// Whether two collision objects of sphere or box shape lie closer than `gap`, as Bullet's
// test would say; NotPrimitive for any other shape (meshes, compounds, cylinders...).
PrimitiveAnswer primitivesTouch(const btCollisionObject& a, const btCollisionObject& b, btScalar gap);

}  // namespace croc::physics_detail
