#pragma once
// Position, rotation and scale of a scene object relative to its parent.
// Rotation is stored as a quaternion; Euler angles are derived on demand.
// World values are composed from the parent chain when asked for, so moving a
// parent moves its children without any bookkeeping. Each transform keeps the
// world pose it last composed, with the clock's reading then: while no stamp on
// its chain is later, the kept pose is what the chain gives, so a read walks
// the chain comparing stamps and composes only the levels that changed, each
// from its parent's kept pose. Under a chain that scales, positions go through
// each level in turn instead (a rotation and a scale per level are not one
// rotation and scale).
//
// Every change (a setter, a re-parent, a translate or rotate) stamps the
// transform from one clock shared by all transforms, so a reader that noted
// the clock when it last looked can tell whether a world pose may have changed
// since by the chain's latest stamp, without recomputing it. Transforms change
// and are read on the game's thread only.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.hpp"

namespace croc {

enum class Space { Self, World };

class Transform {
  public:
    Transform* parent() const { return parent_; }
    // Re-parents keeping the world pose (the default) or the local values.
    void setParent(Transform* parent, bool keepWorldPose = true);

    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const;
    void setLocalPosition(const Vec3& p) {
        localPosition_ = p;
        touch();
    }
    void setLocalRotation(const Quat& q);
    void setLocalScale(const Vec3& s) {
        localScale_ = s;
        touch();
    }
    void setLocalEulerAngles(const Vec3& degrees);

    Vec3 position() const;
    Quat rotation() const;
    // World position and rotation in one walk of the chain, exactly as position() and
    // rotation() give them; the result says whether no transform on the chain scales.
    bool worldPose(Vec3& position, Quat& rotation) const;
    Vec3 eulerAngles() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& p);
    void setRotation(const Quat& q);
    void setEulerAngles(const Vec3& degrees);

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;
    Vec3 transformPoint(const Vec3& local) const;
    Vec3 inverseTransformPoint(const Vec3& world) const;
    Vec3 transformDirection(const Vec3& local) const;

    void translate(const Vec3& delta, Space space = Space::Self) {
        if (parent_ == nullptr) {  // hot path: a root's local values are its world values
            localPosition_ += space == Space::Self ? localRotation_ * delta : delta;
            touch();
            return;
        }
        translateUnderParent(delta, space);
    }
    void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void rotateAround(const Vec3& worldPoint, const Vec3& axis, float degrees);
    void lookAt(const Vec3& worldTarget, const Vec3& worldUp = axis::up);

    // The clock's reading now: every later change stamps a transform with more.
    static std::uint64_t changeClock() { return clock_; }
    // When this transform itself last changed.
    std::uint64_t changeStamp() const { return stamp_; }
    // The latest change on the chain (this transform and its ancestors): its world pose
    // is as it was when the clock read this much or more.
    std::uint64_t chainStamp() const {
        std::uint64_t latest = stamp_;
        for (const Transform* t = parent_; t != nullptr; t = t->parent_)
            latest = t->stamp_ > latest ? t->stamp_ : latest;
        return latest;
    }

  private:
    void translateUnderParent(const Vec3& delta, Space space);
    // Brings the kept world pose of this transform and its ancestors up to date; gives the
    // chain's latest stamp.
    std::uint64_t freshen() const;
    // These read the kept poses: the chain must be fresh.
    bool chainUnscaled() const { return parent_ ? unscaled_ : localScale_ == Vec3(1, 1, 1); }
    Vec3 pointToWorld(const Vec3& local) const;
    Vec3 pointFromWorld(const Vec3& world) const;
    void touch() { stamp_ = ++clock_; }

    inline static std::uint64_t clock_ = 0;

    Transform* parent_ = nullptr;
    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    std::uint64_t stamp_ = ++clock_;  // a new transform is a change
    // The world pose composed when the clock read poseClock_ (a root has none: its local
    // values are its world values).
    mutable std::uint64_t poseClock_ = 0;
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable bool unscaled_ = true;  // no transform on the chain scales
};

}  // namespace croc
