#pragma once
// A rigid body. Without mass (the default) the engine moves its object by its
// velocity and gravity on each physics step and nothing pushes it: it passes
// through other colliders, and a solid pair with it only reports collision
// enter. With a mass above 0 (and not kinematic) it is simulated: its solid
// colliders, on its object and on children without a rigid body of their own,
// form one shape that falls, slides, bounces, turns and comes to rest against
// every other solid collider. Kinematic bodies and moved solid colliders push
// simulated ones; triggers never push anything.
//
// Scene fields: "velocity" (vec3, m/s, world axes), "useGravity" (bool),
// "isKinematic" (bool), "constraints" ("None", "FreezePosition" or "FreezeAll"),
// "mass" (kg, 0: not simulated), "drag" and "angularDrag" (per second: speed
// decays as e^(-drag t)), "friction", "bounciness" (0: no bounce, 1: elastic),
// "continuousCollision" (bool: a fast body sweeps its step instead of jumping
// through thin walls), "angularVelocity" (vec3, rad/s, world axes).

#include <atomic>
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

// FreezePosition holds a body in place; FreezeAll also holds its rotation. A
// body without mass turns only when the game turns it, so for it the two
// differ only in what the game reads back.
enum class RigidBodyConstraints { None, FreezePosition, FreezeAll };

const char* constraintsName(RigidBodyConstraints c);

template <>
struct FieldTraits<RigidBodyConstraints> {
    static std::string kind() { return "constraints"; }
    static void read(RigidBodyConstraints& v, const nlohmann::json& j, ReadContext& ctx);
    static void write(const RigidBodyConstraints& v, nlohmann::json& out);
    static constexpr bool holdsReferences = false;
    static void remap(RigidBodyConstraints&, const Remap&) {}
};

class RigidBody : public Component {
  public:
    Vec3 velocity{0, 0, 0};  // m/s in world axes; a simulated body's is read back after each step
    bool useGravity = true;
    bool isKinematic = false;  // moved only by the game's own transform changes
    RigidBodyConstraints constraints = RigidBodyConstraints::None;
    float mass = 0;  // kg
    float drag = 0;
    float angularDrag = 0.05f;
    float friction = 0.5f;
    float bounciness = 0;
    bool continuousCollision = true;
    Vec3 angularVelocity{0, 0, 0};  // rad/s in world axes

    RigidBody();
    ~RigidBody() override;
    static void describe(TypeBuilder<RigidBody>& t);

    bool positionFrozen() const { return constraints != RigidBodyConstraints::None; }
    bool rotationFrozen() const { return constraints == RigidBodyConstraints::FreezeAll; }
    bool isDynamic() const { return mass > 0 && !isKinematic; }
    // Rigid bodies in existence, in every World: while there are none, no collider looks for one.
    static std::size_t instances() { return instances_.load(std::memory_order_relaxed); }

    // Applied on the next physics step to a simulated body (through its centre,
    // its object's origin); a body without mass ignores them. A force (N) acts
    // for that one step, an impulse (N s) at once, a torque (N m) for that step.
    void addForce(Vec3 force) { force_ += force; }
    void addImpulse(Vec3 impulse) { impulse_ += impulse; }
    void addTorque(Vec3 torque) { torque_ += torque; }

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;
    void attached() override;

  private:
    friend class PhysicsSystem;
    inline static std::atomic<std::size_t> instances_{0};
    static constexpr std::uint32_t noSlot = ~0u;
    std::uint32_t slot_ = noSlot;  // place in the PhysicsSystem's list of moving bodies
    std::uint32_t sim_ = noSlot;   // its simulated body in the PhysicsSystem, while it has one
    bool wasDynamic_ = false;      // isDynamic() when the PhysicsSystem last placed it
    Vec3 force_{0, 0, 0};
    Vec3 impulse_{0, 0, 0};
    Vec3 torque_{0, 0, 0};
};

}  // namespace croc
