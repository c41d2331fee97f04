/*
 * Walks an agent straight to its destination over x and z and turns it to face its way. Going live
 * adds it to the Navigation system, whose frame calls advance; that moves the object first, then
 * calls face, which keeps the last rotation while parent and direction stay the same.
 */
#include "engine/nav/nav_agent.hpp"

#include <cmath>

#include "engine/nav/nav.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {
Vec2 ground(const Vec3& v) {
    return {v.x, v.z};
}
float length(const Vec2& v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

void NavAgent::describe(TypeBuilder<NavAgent>& t) {
    t.field("speed", &NavAgent::speed).field("stoppingDistance", &NavAgent::stoppingDistance);
}

void NavAgent::setDestination(const Vec3& destination) {
    destination_ = destination;
    hasDestination_ = true;
}

float NavAgent::remainingDistance() const {
    if (!hasDestination_) return 0;
    return length(ground(destination_) - ground(transform().position()));
}

bool NavAgent::hasArrived() const {
    // advance stops with up to 1e-6 still to go, so the slack here is wider than that; otherwise a
    // stopped agent might never count as arrived.
    return hasDestination_ && remainingDistance() <= stoppingDistance + 1e-5f;
}

void NavAgent::advance(float dt) {
    if (!hasDestination_ || speed <= 0 || dt <= 0) return;
    Transform& t = transform();
    Vec3 here = t.position();
    Vec2 toGoal = ground(destination_) - ground(here);
    float distance = length(toGoal);
    float travel = distance - stoppingDistance;
    // With a stoppingDistance of 0 or more, this also keeps the division below from a zero
    // distance.
    if (travel <= 1e-6f) return;
    Vec2 dir = toGoal / distance;
    // The cap keeps a long frame from overshooting: at speed 3.5, dt 0.1 and 0.3 left to travel,
    // the step is 0.3, not 0.35.
    float step = std::min(speed * dt, travel);
    t.setPosition({here.x + dir.x * step, here.y, here.z + dir.y * step});
    face(t, dir);
}

void NavAgent::face(Transform& t, const Vec2& dir) {
    const Transform* parent = t.parent();
    const std::uint64_t stamp = parent ? parent->chainStamp() : 0;
    if (facing_.parent != parent || facing_.parentStamp != stamp) {
        // This also resets turned, so the facing is applied afresh under the new parent rotation.
        facing_ = {parent, stamp, parent ? parent->rotation() : Quat(1, 0, 0, 0)};
    }
    // Facing as it was left under an unchanged parent: nothing else turned it since.
    const bool asLeft = facing_.turned && t.localRotation() == facing_.local;
    if (asLeft && facing_.dir == dir) return;
    facing_.dir = dir;
    const Quat look = lookRotation({dir.x, 0, dir.y});
    if (asLeft && look == facing_.look) return;
    if (parent == nullptr)
        t.setRotation(look);
    else  // what setRotation does, with the parent's rotation already composed
        t.setLocalRotation(glm::conjugate(facing_.parentRotation) * look);
    facing_.turned = true;
    facing_.look = look;
    // Read back from the transform, so the next call compares with exactly what it holds.
    facing_.local = t.localRotation();
}

void NavAgent::liveChanged(bool live, bool) {
    if (!live) return;
    if (Navigation* nav = world().system<Navigation>()) nav->add(*this);
}

}  // namespace croc
