#pragma once
// Moves an upright capsule through the solid colliders around it. The
// capsule stands on the object's position (its feet) and is swept for every
// move: it slides along what it meets (a few iterations, keeping a skin of
// space to every surface), climbs ledges up to the step height, follows the
// ground down within the step height and falls under gravity when there is
// ground further below. Where no solid collider is in reach the move is
// exactly the displacement asked for and the height is kept, as on a plane.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/physics/physics_query.hpp"

namespace croc {
class PhysicsSystem;
}

namespace croc::platform {

struct CharacterShape {
    float radius;
    float height;      // feet to the top of the capsule
    float stepHeight;  // the highest ledge it climbs; also how far it follows the ground down
    float skinWidth;   // the space kept between the capsule and every surface
    float slopeLimit;  // degrees: steeper surfaces are walls
};

class CharacterMover {
  public:
    static constexpr int maxSlides = 4;
    static constexpr float groundSearch = 100;  // m below the feet where ground still makes it fall

    // Moves `feet` by the horizontal `displacement` over one step of `dt` seconds.
    Vec3 move(PhysicsSystem& physics, const QueryFilter& filter, const CharacterShape& shape,
              const Vec3& feet, const Vec3& displacement, float dt);

    bool grounded() const { return grounded_; }
    float verticalSpeed() const { return verticalSpeed_; }
    void reset() {
        grounded_ = false;
        verticalSpeed_ = 0;
    }

  private:
    struct Sweep {
        PhysicsSystem& physics;
        const QueryFilter& filter;
        const CharacterShape& shape;
        float radius, halfHeight, lift;
        bool cast(Vec3& feet, const Vec3& delta, RaycastHit& hit) const;  // may step `feet` off a surface
    };
    enum class Landing { Ground, Steep, Nothing };
    bool standsOn(const Sweep& sweep, const RaycastHit& hit, float walkable, float highestStep) const;
    Landing land(const Sweep& sweep, Vec3& p, float distance, float walkable, float highestStep,
                 RaycastHit& hit) const;
    Vec3 slide(const Sweep& sweep, Vec3 feet, Vec3 delta, float walkable, bool alongGround) const;
    float sweepDistance(const Sweep& sweep, Vec3& feet, const Vec3& delta, RaycastHit& hit) const;

    bool grounded_ = false;
    float verticalSpeed_ = 0;  // m/s along y while airborne
};

}  // namespace croc::platform
