#pragma once
// What the physics queries take and give back. The queries themselves are
// members of PhysicsSystem (raycast, raycastAll, overlapSphere, overlapBox,
// sweepSphere, sweepCapsule). They see every live collider where the last
// physics step left it, and a collider placed since, once a step has synced it.

#include <cstdint>

#include "engine/core/math.hpp"

namespace croc {

class Collider;
class RigidBody;
class SceneObject;

struct QueryFilter {
    std::uint32_t mask = ~0u;                   // the collider layers the query sees
    bool hitTriggers = false;                   // trigger volumes are passed through unless this is set
    const RigidBody* ignoreBody = nullptr;      // colliders moving with this body are passed through
    const SceneObject* ignoreObject = nullptr;  // and the colliders on this object and its descendants
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};   // world space; for a sweep, where the shape first touched
    Vec3 normal{0, 0, 0};  // of the surface hit, pointing back at the query
    float distance = 0;    // m from the origin along the ray or sweep
};

}  // namespace croc
