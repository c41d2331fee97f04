#pragma once
// A rigid body: the engine moves its object by its velocity and gravity on
// each physics step. There is no dynamics solver: bodies pass through each
// other, and a solid pair with a rigid body only reports collision enter.
//
// Scene fields: "velocity" (vec3, m/s, world axes), "useGravity" (bool),
// "isKinematic" (bool), "constraints" ("None", "FreezePosition" or "FreezeAll").

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

// FreezeAll also holds rotation; the engine turns no body by itself, so the two
// freezes differ only in what the game reads back.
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
    Vec3 velocity{0, 0, 0};  // m/s in world axes
    bool useGravity = true;
    bool isKinematic = false;  // moved only by the game's own transform changes
    RigidBodyConstraints constraints = RigidBodyConstraints::None;

    ~RigidBody() override;
    static void describe(TypeBuilder<RigidBody>& t);

    bool positionFrozen() const { return constraints != RigidBodyConstraints::None; }

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;
    void attached() override;

  private:
    friend class PhysicsSystem;
    static constexpr std::uint32_t noSlot = ~0u;
    std::uint32_t slot_ = noSlot;  // place in the PhysicsSystem's list of moving bodies
};

}  // namespace croc
