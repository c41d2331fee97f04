#pragma once
// Colliders: a box or a sphere in its object's own space, either a trigger
// volume or solid. An object may carry several; they keep their component
// order (object().getComponents<Collider>()). The shape follows the object's
// world position, rotation and lossy scale; the physics step picks up changes
// of the transform and of every field below, and an enabled-flag change takes
// effect at once (a collider switched off while touching reports leave).
//
// Scene fields: "isTrigger" (bool), "center" (vec3, object space), "layer"
// (0 to 31), "mask" (the layers it meets: a list of layer numbers, or a number
// holding one bit per layer), then "size" (vec3, BoxCollider) or "radius"
// (float, SphereCollider). Two colliders meet (contacts, pushing) only when
// each one's mask holds the other's layer; queries see the layers in their mask.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class PhysicsSystem;
class RigidBody;

constexpr int layerCount = 32;

// A set of collision layers, one bit per layer; converts to and from its bits.
struct LayerMask {
    std::uint32_t bits = ~0u;

    LayerMask(std::uint32_t b = ~0u) : bits(b) {}    // NOLINT(google-explicit-constructor)
    operator std::uint32_t() const { return bits; }  // NOLINT(google-explicit-constructor)
    bool has(int layer) const { return layer >= 0 && layer < layerCount && (bits >> layer & 1u) != 0; }
};

template <>
struct FieldTraits<LayerMask> {
    static std::string kind() { return "layer mask"; }
    static void read(LayerMask& v, const nlohmann::json& j, ReadContext& ctx);
    static void write(const LayerMask& v, nlohmann::json& out);
    static constexpr bool holdsReferences = false;
    static void remap(LayerMask&, const Remap&) {}
};

class Collider : public Component {
  public:
    enum class Shape : std::uint8_t { Box, Sphere };

    bool isTrigger = false;
    Vec3 center{0, 0, 0};  // object space
    int layer = 0;         // 0 to 31
    LayerMask mask;        // the layers this collider meets; all by default

    // Whether this collider and `other` meet by their layers and masks.
    bool meets(const Collider& other) const { return mask.has(other.layer) && other.mask.has(layer); }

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
