#pragma once
// NavAgent: walks its object to a destination. There is no mesh to plan
// over: an enabled agent on an active object moves straight toward its
// destination on the ground plane (x and z; its height stays), at `speed`
// units per second of game time, turns to face the way it goes, and stops
// within `stoppingDistance` of the destination without passing it.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class Navigation;
template <class T>
class LiveList;

class NavAgent : public Component {
  public:
    float speed = 3.5f;          // units per second
    float stoppingDistance = 0;  // stops this close to the destination

    static void describe(TypeBuilder<NavAgent>& t);

    // Works on a disabled agent too: it sets off once enabled.
    void setDestination(const Vec3& destination);
    const Vec3& destination() const { return destination_; }
    bool hasDestination() const { return hasDestination_; }
    void resetPath() { hasDestination_ = false; }
    // Ground-plane distance left to the destination (0 without one).
    float remainingDistance() const;
    // Has a destination and stands within stoppingDistance of it.
    bool hasArrived() const;

    // One move of `dt` seconds; the navigation system calls it every frame.
    void advance(float dt);

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    friend class LiveList<NavAgent>;
    void face(Transform& t, const Vec2& dir);

    // The parent chain's world rotation as of its latest change, and the look and local
    // rotation the last facing gave: turning under a chain that did not move needs no walk
    // of it, walking on along the same line keeps the rotation it has, and a way that
    // differs from the last only below the look's precision keeps it too.
    struct Facing {
        const Transform* parent = nullptr;
        std::uint64_t parentStamp = 0;
        Quat parentRotation{1, 0, 0, 0};
        Vec2 dir{0, 0};
        bool turned = false;  // look and local hold a facing under this parent rotation
        Quat look{1, 0, 0, 0};
        Quat local{1, 0, 0, 0};
    };
    Facing facing_;
    Vec3 destination_{0, 0, 0};
    bool hasDestination_ = false;
    bool listed_ = false;
};

}  // namespace croc
