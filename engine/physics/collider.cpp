/*
 * Ties colliders to the physics system and reads their scene fields. liveChanged reports a
 * collider that goes live or off, the destructor one that still holds its slot, and
 * attachedRigidBody finds the body a collider moves with. Layer masks are read from a number or a
 * list of layers and written as a number.
 */
#include "engine/physics/collider.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/errors.hpp"

#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"

namespace croc {

Collider::~Collider() {
    // Still in the physics world here only when no disable came first: a scene
    // unload or the end of the World, which drop the collider's contacts silently.
    if (body_ != noBody)
        if (auto* physics = world().system<PhysicsSystem>()) physics->colliderGone(*this);
}

void FieldTraits<LayerMask>::read(LayerMask& v, const nlohmann::json& j, ReadContext&) {
    // A number is the bits themselves: 5 means layers 0 and 2. A negative or too large one is not
    // a list either, so it ends in the error below.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() <= ~0u) {
        v.bits = j.get<std::uint32_t>();
        return;
    }
    if (!j.is_array()) throw DataError("expected a list of layers (0 to 31) or a bit set (0 to 4294967295)");
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        if (!e.is_number_integer() || e.get<std::int64_t>() < 0 || e.get<std::int64_t>() >= layerCount)
            throw DataError(fmt::format("expected a layer from 0 to 31, found {}", e.dump()),
                            fmt::format("/{}", i));
        // The range check above keeps this shift within 32 bits. [0, 2] gives 5, a repeated layer
        // changes nothing, and an empty list gives a mask without layers.
        bits |= 1u << e.get<int>();
    }
    // Set only once the whole list has passed, so a bad entry leaves v as it was.
    v.bits = bits;
}

void FieldTraits<LayerMask>::write(const LayerMask& v, nlohmann::json& out) {
    out = v.bits;
}

namespace {

std::optional<std::string> layerNumber(int layer) {
    if (layer >= 0 && layer < layerCount) return {};
    return fmt::format("{} is not a layer: 0 to 31", layer);
}

}  // namespace

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger)
        .field("center", &Collider::center)
        .checkedField<&layerNumber>("layer", &Collider::layer)
        .field("mask", &Collider::mask);
}

RigidBody* Collider::attachedRigidBody() const {
    if (RigidBody::instances() == 0) return nullptr;  // a field of triggers walks no chain
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        // A disabled body is passed over, and the search goes on to the object's other components
        // and then its parent.
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<RigidBody*>(c.get()); body != nullptr && body->enabled())
                return body;
    }
    return nullptr;
}

void Collider::liveChanged(bool live, bool) {
    auto* physics = world().system<PhysicsSystem>();
    // In a world without physics a collider takes no slot, so its destructor has nothing to
    // report.
    if (physics == nullptr) return;
    if (live) {
        physics->colliderLive(*this);
    } else {
        physics->colliderOff(*this);
    }
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("size", &BoxCollider::size);
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    t.inherit<Collider>();
    t.field("radius", &SphereCollider::radius);
}

}  // namespace croc
