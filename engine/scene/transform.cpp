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

std::uint64_t Transform::freshen() const {
    if (parent_ == nullptr) return stamp_;
    const std::uint64_t parentChain = parent_->freshen();
    const std::uint64_t chain = parentChain > stamp_ ? parentChain : stamp_;
    if (chain > poseClock_) {
        const Transform& p = *parent_;
        worldRotation_ = (p.parent_ ? p.worldRotation_ : p.localRotation_) * localRotation_;
        worldPosition_ = p.pointToWorld(localPosition_);
        unscaled_ = p.chainUnscaled() && localScale_ == Vec3(1, 1, 1);
        poseClock_ = clock_;
    }
    return chain;
}

// Under an unscaled chain the kept pose is the whole chain's rigid motion.
Vec3 Transform::pointToWorld(const Vec3& local) const {
    const Vec3 scaled = localScale_ * local;
    if (parent_ == nullptr) return localPosition_ + localRotation_ * scaled;
    if (parent_->chainUnscaled()) return worldPosition_ + worldRotation_ * scaled;
    return parent_->pointToWorld(localPosition_ + localRotation_ * scaled);
}

Vec3 Transform::pointFromWorld(const Vec3& world) const {
    if (parent_ == nullptr)
        return divideOrZero(glm::conjugate(localRotation_) * (world - localPosition_), localScale_);
    if (parent_->chainUnscaled())
        return divideOrZero(glm::conjugate(worldRotation_) * (world - worldPosition_), localScale_);
    return divideOrZero(glm::conjugate(localRotation_) * (parent_->pointFromWorld(world) - localPosition_),
                        localScale_);
}

Vec3 Transform::position() const {
    if (parent_ == nullptr) return localPosition_;
    freshen();
    return worldPosition_;
}
Quat Transform::rotation() const {
    if (parent_ == nullptr) return localRotation_;
    freshen();
    return worldRotation_;
}
bool Transform::worldPose(Vec3& position, Quat& rotation) const {
    if (parent_ == nullptr) {
        position = localPosition_;
        rotation = localRotation_;
        return localScale_ == Vec3(1, 1, 1);
    }
    freshen();
    position = worldPosition_;
    rotation = worldRotation_;
    return unscaled_;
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
    freshen();
    return pointToWorld(local);
}

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
    freshen();
    return pointFromWorld(world);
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
