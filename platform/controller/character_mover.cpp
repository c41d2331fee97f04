#include "platform/controller/character_mover.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/physics_system.hpp"

namespace croc::platform {

namespace {

constexpr float tiny = 1e-6f;

}  // namespace

// Sweeps a skin further than asked, so that a move ending closer than the skin
// to a surface is held back too. A surface it grazes within the skin (moving
// along it or away from it) is no obstacle: it steps off it by the skin and
// sweeps again, so what lies behind is found. A sweep passes the solids it
// starts inside of, so a capsule placed into one walks out.
bool CharacterMover::Sweep::cast(Vec3& feet, const Vec3& delta, RaycastHit& hit) const {
    const float length = glm::length(delta);
    const Vec3 direction = delta / length;
    const Vec3 reach = direction * (length + shape.skinWidth);
    const Vec3 up{0, lift, 0};
    if (!physics.sweepCapsule(feet + up, feet + up + reach, radius, halfHeight, hit, filter)) return false;
    if (hit.distance >= shape.skinWidth || glm::dot(hit.normal, direction) < -0.1f) return true;
    feet += hit.normal * shape.skinWidth;
    return physics.sweepCapsule(feet + up, feet + up + reach, radius, halfHeight, hit, filter);
}

float CharacterMover::sweepDistance(const Sweep& sweep, Vec3& feet, const Vec3& delta,
                                    RaycastHit& hit) const {
    const float length = glm::length(delta);
    if (!sweep.cast(feet, delta, hit)) return length;
    return std::clamp(hit.distance - sweep.shape.skinWidth, 0.0f, length);
}

// Collide and slide: moves as far as the first surface allows, then carries on
// with what is left of the move along that surface. Walls (surfaces steeper
// than walkable) push back only sideways when `alongGround`, so a walk never
// climbs them; in a corner the move ends where it would turn back.
Vec3 CharacterMover::slide(const Sweep& sweep, Vec3 feet, Vec3 delta, float walkable,
                           bool alongGround) const {
    const Vec3 wanted = delta;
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
        if (glm::dot(rest, wanted) <= 0) break;  // never turns back against the move asked for: a corner
        delta = rest;
    }
    return feet;
}

// Whether the capsule can stand where it touched: a walkable surface, or the
// edge of one no higher than `highestStep` (a sweep meets an edge with a
// slanted normal, so the surface just past the edge is looked at instead).
bool CharacterMover::standsOn(const Sweep& sweep, const RaycastHit& hit, float walkable,
                              float highestStep) const {
    if (hit.normal.y >= walkable) return true;
    Vec3 across{hit.normal.x, 0, hit.normal.z};
    const float length = glm::length(across);
    if (hit.normal.y <= 0 || length <= tiny || hit.point.y > highestStep) return false;
    const float probe = sweep.shape.skinWidth + 0.01f;
    const Vec3 origin = Vec3{hit.point.x, highestStep + probe, hit.point.z} - across * (probe / length);
    RaycastHit top;
    if (!sweep.physics.raycast(origin, Vec3{0, -1, 0}, origin.y - hit.point.y + probe, top, sweep.filter))
        return false;
    return top.distance > 0 && top.normal.y >= walkable;
}

// Down by at most `distance`, onto what is below.
CharacterMover::Landing CharacterMover::land(const Sweep& sweep, Vec3& p, float distance, float walkable,
                                             float highestStep, RaycastHit& hit) const {
    if (!(distance > 0)) return Landing::Nothing;
    // Unlike a move along, a landing also lifts the capsule back to the skin's distance.
    if (sweepDistance(sweep, p, Vec3{0, -distance, 0}, hit) >= distance) return Landing::Nothing;
    p.y -= std::max(hit.distance - sweep.shape.skinWidth, -sweep.shape.skinWidth);
    return standsOn(sweep, hit, walkable, highestStep) ? Landing::Ground : Landing::Steep;
}

Vec3 CharacterMover::move(PhysicsSystem& physics, const QueryFilter& filter, const CharacterShape& shape,
                          const Vec3& feet, const Vec3& displacement, float dt) {
    const float halfHeight = std::max(0.0f, shape.height * 0.5f - shape.radius);
    const Sweep sweep{physics,      filter,     shape,
                      shape.radius, halfHeight, shape.skinWidth + halfHeight + shape.radius};
    const float walkable = std::cos(glm::radians(shape.slopeLimit));
    const float highestStep = feet.y + shape.stepHeight;
    const bool wasGrounded = grounded_;
    const bool moving = displacement != Vec3{0, 0, 0};
    RaycastHit hit;

    // On the ground: up by the step height, along, then down by as much again,
    // so the walk passes over ledges that low and follows the ground down.
    if (wasGrounded && moving && shape.stepHeight > 0) {
        Vec3 p = feet;
        const float up = sweepDistance(sweep, p, Vec3{0, shape.stepHeight, 0}, hit);
        p.y += up;
        p = slide(sweep, p, displacement, walkable, true);
        const Landing landing = land(sweep, p, up + shape.stepHeight, walkable, highestStep, hit);
        if (landing == Landing::Ground) return p;
        if (landing == Landing::Nothing) {  // walked off an edge: falls from here on
            grounded_ = false;
            verticalSpeed_ = 0;
            p.y = feet.y;
            return p;
        }
        // Perched on something too steep or too high: the walk goes on without the step.
    }

    Vec3 p = moving ? slide(sweep, feet, displacement, walkable, true) : feet;
    float fall = shape.stepHeight;
    if (!wasGrounded) {
        verticalSpeed_ += PhysicsSystem::gravity * dt;
        fall = std::max(0.0f, -verticalSpeed_ * dt);
    }
    const float before = p.y;
    switch (land(sweep, p, fall, walkable, wasGrounded ? highestStep : p.y + shape.stepHeight, hit)) {
        case Landing::Ground:
            grounded_ = true;
            verticalSpeed_ = 0;
            return p;
        case Landing::Steep:
            grounded_ = false;
            if (!wasGrounded) {  // on a surface too steep to stand on: slides down it
                Vec3 rest{0, p.y - before + fall, 0};
                rest = -rest + hit.normal * glm::dot(rest, hit.normal);
                p = slide(sweep, p, rest, walkable, false);
            }
            return p;
        case Landing::Nothing:
            break;
    }
    grounded_ = false;
    const Vec3 centre = p + Vec3{0, sweep.lift, 0};
    if (wasGrounded || !physics.raycast(centre, Vec3{0, -1, 0}, groundSearch + sweep.lift, hit, filter)) {
        // Off an edge it falls from the next step on; with no ground below at all it keeps its height.
        p.y = feet.y;
        verticalSpeed_ = 0;
        return p;
    }
    p.y -= fall;
    return p;
}

}  // namespace croc::platform
