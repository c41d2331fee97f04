#pragma once
// Colliders: a box or a sphere in its object's own space, either a trigger
// volume or solid. An object may carry several; they keep their component
// order (object().getComponents<Collider>()). The shape follows the object's
// world position, rotation and lossy scale; the physics step picks up changes
// of the transform and of every field below, and an enabled-flag change takes
// effect at once (a collider switched off while touching reports leave).
//
// Scene fields: "isTrigger" (bool), "center" (vec3, object space), then
// "size" (vec3, BoxCollider) or "radius" (float, SphereCollider).

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class PhysicsSystem;
class RigidBody;

class Collider : public Component {
  public:
    enum class Shape : std::uint8_t { Box, Sphere };

    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // object space

    ~Collider() override;
    static void describe(TypeBuilder<Collider>& t);

    Shape shape() const { return shape_; }
    // The rigid body this collider moves with: the nearest enabled one on its
    // object or an ancestor; nullptr when there is none.
    RigidBody* attachedRigidBody() const;

  protected:
    explicit Collider(Shape shape) : shape_(shape) {}
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    friend class PhysicsSystem;
    static constexpr std::uint32_t noBody = ~0u;
    std::uint32_t body_ = noBody;  // slot in the PhysicsSystem while live
    Shape shape_;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};  // full edge lengths, object space

    BoxCollider() : Collider(Shape::Box) {}
    static void describe(TypeBuilder<BoxCollider>& t);
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;  // object space; the largest axis of the lossy scale applies

    SphereCollider() : Collider(Shape::Sphere) {}
    static void describe(TypeBuilder<SphereCollider>& t);
};

}  // namespace croc
