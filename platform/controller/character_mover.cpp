#include "platform/controller/character_mover.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/physics_system.hpp"

namespace croc::platform {

namespace {

constexpr float tiny = 1e-6f;

}  // namespace

// A hit the capsule already touches while moving away from it does not hold it
// back: that is how it leaves a surface it was placed against.
bool CharacterMover::Sweep::cast(const Vec3& feet, const Vec3& delta, RaycastHit& hit) const {
    const Vec3 from = feet + Vec3{0, lift, 0};
    if (!physics.sweepCapsule(from, from + delta, radius, halfHeight, hit, filter)) return false;
    return hit.distance > tiny || glm::dot(hit.normal, delta) < 0;
}

float CharacterMover::sweepDistance(const Sweep& sweep, const Vec3& feet, const Vec3& delta,
                                    RaycastHit& hit) const {
    const float length = glm::length(delta);
    if (!sweep.cast(feet, delta, hit)) return length;
    return std::clamp(hit.distance - sweep.shape.skinWidth, 0.0f, length);
}

// Collide and slide: moves as far as the first surface allows, then carries on
// with what is left of the move along that surface. Walls (surfaces steeper
// than walkable) push back only sideways when `alongGround`, so a walk never
// climbs them; in a corner of two surfaces the move goes on along their crease.
Vec3 CharacterMover::slide(const Sweep& sweep, Vec3 feet, Vec3 delta, float walkable,
                           bool alongGround) const {
    const Vec3 wanted = delta;
    Vec3 lastNormal{0, 0, 0};
    for (int i = 0; i < maxSlides; ++i) {
        const float length = glm::length(delta);
        if (length <= tiny) break;
        RaycastHit hit;
        const float travel = sweepDistance(sweep, feet, delta, hit);
        if (travel >= length) {
            feet += delta;
            break;
        }
        const Vec3 direction = delta / length;
        feet += direction * travel;

        Vec3 normal = hit.normal;
        if (alongGround && normal.y < walkable) {
            normal.y = 0;
            if (glm::length(normal) <= tiny) break;
            normal = glm::normalize(normal);
        }
        Vec3 rest = direction * (length - travel);
        rest -= normal * glm::dot(rest, normal);
        if (i > 0 && glm::dot(rest, lastNormal) < 0) {
            const Vec3 crease = glm::cross(lastNormal, normal);
            const float creaseLength = glm::length(crease);
            rest = creaseLength > tiny ? crease * (glm::dot(rest, crease) / (creaseLength * creaseLength))
                                       : Vec3{0, 0, 0};
        }
        if (glm::dot(rest, wanted) <= 0) break;  // never turns back against the move asked for
        lastNormal = normal;
        delta = rest;
    }
    return feet;
}

Vec3 CharacterMover::move(PhysicsSystem& physics, const QueryFilter& filter, const CharacterShape& shape,
                          const Vec3& feet, const Vec3& displacement, float dt) {
    const float halfHeight = std::max(0.0f, shape.height * 0.5f - shape.radius);
    const Sweep sweep{physics,      filter,     shape,
                      shape.radius, halfHeight, shape.skinWidth + halfHeight + shape.radius};
    const float walkable = std::cos(glm::radians(shape.slopeLimit));
    const bool wasGrounded = grounded_;
    const bool moving = displacement != Vec3{0, 0, 0};
    RaycastHit hit;

    // Up by the step height first, so the walk passes over ledges that low.
    Vec3 p = feet;
    float up = 0;
    if (wasGrounded && moving && shape.stepHeight > 0) {
        up = sweepDistance(sweep, p, Vec3{0, shape.stepHeight, 0}, hit);
        p.y += up;
    }
    if (moving) p = slide(sweep, p, displacement, walkable, true);

    // Then down: back by the step, and on by the step height to follow the
    // ground, or by what gravity adds while airborne.
    float fall = shape.stepHeight;
    if (!wasGrounded) {
        verticalSpeed_ += PhysicsSystem::gravity * dt;
        fall = std::max(0.0f, -verticalSpeed_ * dt);
    }
    const float down = up + fall;
    if (down > 0 && sweep.cast(p, Vec3{0, -down, 0}, hit)) {
        p.y -= std::clamp(hit.distance - shape.skinWidth, 0.0f, down);
        grounded_ = hit.normal.y >= walkable;
        if (grounded_) {
            verticalSpeed_ = 0;
        } else if (!wasGrounded) {  // on a surface too steep to stand on: slides down it
            Vec3 rest{0, -(down - std::max(0.0f, hit.distance - shape.skinWidth)), 0};
            rest -= hit.normal * glm::dot(rest, hit.normal);
            p = slide(sweep, p, rest, walkable, false);
        }
        return p;
    }

    grounded_ = false;
    if (wasGrounded) {  // walked off an edge: falls from here on
        p.y = feet.y;
        verticalSpeed_ = 0;
        return p;
    }
    const Vec3 centre = p + Vec3{0, sweep.lift, 0};
    if (!physics.raycast(centre, Vec3{0, -1, 0}, groundSearch + sweep.lift, hit, filter)) {
        p.y = feet.y;  // no ground below at all: the height is kept, as on a plane
        verticalSpeed_ = 0;
        return p;
    }
    p.y -= fall;
    return p;
}

}  // namespace croc::platform
