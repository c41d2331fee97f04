#include "engine/scene/transform.hpp"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace croc {

namespace {

// Squared sine of the angle under which a look direction counts as along world up.
constexpr float parallelSine2 = 1e-10f;
constexpr float singular = 1e-12f;

// Component by component; a zero scale maps to zero rather than infinity.
Vec3 divideOrZero(const Vec3& v, const Vec3& s) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

// The world matrix without its translation: R*S of each level, the root's first.
glm::mat3 worldLinear(const Transform& t) {
    glm::mat3 local = glm::mat3_cast(t.localRotation());
    for (int i = 0; i < 3; ++i)
        local[i] *= t.localScale()[i];
    return t.parent() ? worldLinear(*t.parent()) * local : local;
}

// A world vector (with length) in t's local space: the inverse of worldLinear.
Vec3 inverseTransformVector(const Transform& t, const Vec3& v) {
    const Vec3 p = t.parent() ? inverseTransformVector(*t.parent(), v) : v;
    return divideOrZero(glm::conjugate(t.localRotation()) * p, t.localScale());
}

// The scale along the axes of `rotation` that best matches `linear`.
Vec3 scaleAlong(const Quat& rotation, const glm::mat3& linear) {
    const glm::mat3 m = glm::mat3_cast(glm::conjugate(rotation)) * linear;
    return {m[0][0], m[1][1], m[2][2]};
}

bool isSelfOrAncestor(const Transform* t, const Transform* of) {
    for (; of; of = of->parent())
        if (of == t) return true;
    return false;
}

void turn(Transform& t, const Quat& r, Space space) {
    if (space == Space::Self)
        t.setLocalRotation(t.localRotation() * r);
    else
        t.setRotation(r * t.rotation());
}

}  // namespace

// Making a transform its own ancestor is refused: the chain would never end.
void Transform::setParent(Transform* parent, bool keepWorldPose) {
    if (parent == parent_ || isSelfOrAncestor(this, parent)) return;
    touch();
    if (!keepWorldPose) {
        parent_ = parent;
        return;
    }
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const glm::mat3 linear = worldLinear(*this);
    parent_ = parent;
    setRotation(worldRotation);
    setPosition(worldPosition);
    const glm::mat3 parentLinear = parent ? worldLinear(*parent) : glm::mat3(1);
    if (std::abs(glm::determinant(parentLinear)) > singular)
        localScale_ = scaleAlong(localRotation_, glm::inverse(parentLinear) * linear);
}

Vec3 Transform::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}
void Transform::setLocalRotation(const Quat& q) {
    localRotation_ = glm::normalize(q);
    touch();
}
void Transform::setLocalEulerAngles(const Vec3& degrees) {
    localRotation_ = quatFromEuler(degrees);
    touch();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->transformPoint(localPosition_) : localPosition_;
}
Quat Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
bool Transform::worldPose(Vec3& position, Quat& rotation) const {
    bool unscaled = localScale_ == Vec3(1, 1, 1);
    position = localPosition_;
    rotation = parent_ ? parent_->carry(position, unscaled) * localRotation_ : localRotation_;
    return unscaled;
}

// Takes `point` from this transform's space to the world's (as transformPoint) and gives the
// world rotation (as rotation()), both with the arithmetic of those, in their order.
Quat Transform::carry(Vec3& point, bool& unscaled) const {
    unscaled = unscaled && localScale_ == Vec3(1, 1, 1);
    point = localPosition_ + localRotation_ * (localScale_ * point);
    return parent_ ? parent_->carry(point, unscaled) * localRotation_ : localRotation_;
}

Vec3 Transform::eulerAngles() const {
    return eulerFromQuat(rotation());
}

// Exact while the chain's scales stay along its axes; an approximation under skew.
Vec3 Transform::lossyScale() const {
    return parent_ ? scaleAlong(rotation(), worldLinear(*this)) : localScale_;
}

void Transform::setPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(p) : p;
    touch();
}

void Transform::setRotation(const Quat& q) {
    localRotation_ = glm::normalize(parent_ ? glm::conjugate(parent_->rotation()) * q : q);
    touch();
}

void Transform::setEulerAngles(const Vec3& degrees) {
    setRotation(quatFromEuler(degrees));
}

Vec3 Transform::forward() const {
    return rotation() * axis::forward;
}
Vec3 Transform::right() const {
    return rotation() * axis::right;
}
Vec3 Transform::up() const {
    return rotation() * axis::up;
}

Vec3 Transform::transformPoint(const Vec3& local) const {
    const Vec3 p = localPosition_ + localRotation_ * (localScale_ * local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    const Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divideOrZero(glm::conjugate(localRotation_) * (p - localPosition_), localScale_);
}

// Rotation only: the length is kept whatever the scale.
Vec3 Transform::transformDirection(const Vec3& local) const {
    return rotation() * local;
}

// Deltas are in world units in both spaces.
void Transform::translateUnderParent(const Vec3& delta, Space space) {
    const Vec3 worldDelta = space == Space::Self ? rotation() * delta : delta;
    localPosition_ += inverseTransformVector(*parent_, worldDelta);
    touch();
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
    turn(*this, quatFromEuler(eulerDegrees), space);
}

void Transform::rotate(const Vec3& axis, float degrees, Space space) {
    turn(*this, angleAxis(degrees, axis), space);
}

void Transform::rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees) {
    const Quat r = angleAxis(degrees, axis);
    setPosition(worldPoint + r * (position() - worldPoint));
    setRotation(r * rotation());
}

void Transform::lookAt(const Vec3& worldTarget, const Vec3& worldUp) {
    const Vec3 direction = worldTarget - position();
    if (!(glm::dot(direction, direction) > 0)) return;  // nothing to face: keep the rotation
    const Vec3 f = glm::normalize(direction);
    const Vec3 side = glm::cross(worldUp, f);
    // Straight along worldUp: keep the current right axis, as if pitching up or down.
    const bool alongUp = glm::dot(side, side) <= parallelSine2 * glm::dot(worldUp, worldUp);
    setRotation(lookRotation(f, alongUp ? glm::cross(f, right()) : worldUp));
}

}  // namespace croc
