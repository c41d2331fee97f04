/*
 * Reads and writes a rigid body's constraints as text, registers its scene fields with their range
 * checks, and tells the PhysicsSystem when a body attaches, goes live, goes off or is destroyed.
 * No motion is computed here. Each notice looks the system up again through the World and is
 * skipped if there is none.
 */
#include "engine/physics/rigid_body.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/core/errors.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {
// The values the reader tries. A new constraint needs an entry here and a case in constraintsName,
// or its written name cannot be read back.
constexpr RigidBodyConstraints allConstraints[] = {
    RigidBodyConstraints::None, RigidBodyConstraints::FreezePosition, RigidBodyConstraints::FreezeAll};
}  // namespace

const char* constraintsName(RigidBodyConstraints c) {
    switch (c) {
        case RigidBodyConstraints::None:
            return "None";
        case RigidBodyConstraints::FreezePosition:
            return "FreezePosition";
        case RigidBodyConstraints::FreezeAll:
            return "FreezeAll";
    }
    // Reached only by a value outside the enum, which is then written as "None".
    return "None";
}

void FieldTraits<RigidBodyConstraints>::read(RigidBodyConstraints& v, const nlohmann::json& j,
                                             ReadContext& ctx) {
    std::string text;
    fields::read(text, j, ctx);
    // The match is exact, so "freezeall" throws, and v keeps its old value.
    for (RigidBodyConstraints c : allConstraints) {
        if (text == constraintsName(c)) {
            v = c;
            return;
        }
    }
    throw DataError(
        fmt::format("expected \"None\", \"FreezePosition\" or \"FreezeAll\", found \"{}\"", text));
}

void FieldTraits<RigidBodyConstraints>::write(const RigidBodyConstraints& v, nlohmann::json& out) {
    fields::write(std::string(constraintsName(v)), out);
}

RigidBody::RigidBody() {
    // Relaxed order is enough: the count guards no other data.
    instances_.fetch_add(1, std::memory_order_relaxed);
}

RigidBody::~RigidBody() {
    instances_.fetch_sub(1, std::memory_order_relaxed);
    if (auto* physics = world().system<PhysicsSystem>()) physics->rigidBodyGone(*this);
}

namespace {

std::optional<std::string> atLeastZero(float v) {
    // NaN fails the comparison; infinity passes it and needs isfinite. An empty result means
    // accepted.
    if (v >= 0 && std::isfinite(v)) return {};
    return fmt::format("{} is not allowed: 0 or more", v);
}

std::optional<std::string> zeroToOne(float v) {
    // NaN and infinity both fail here without a further test.
    if (v >= 0 && v <= 1) return {};
    return fmt::format("{} is not allowed: from 0 to 1", v);
}

}  // namespace

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    t.field("velocity", &RigidBody::velocity)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .checkedField<&atLeastZero>("mass", &RigidBody::mass)
        .checkedField<&atLeastZero>("drag", &RigidBody::drag)
        .checkedField<&atLeastZero>("angularDrag", &RigidBody::angularDrag)
        .checkedField<&atLeastZero>("friction", &RigidBody::friction)
        .checkedField<&zeroToOne>("bounciness", &RigidBody::bounciness)
        .field("continuousCollision", &RigidBody::continuousCollision)
        .field("angularVelocity", &RigidBody::angularVelocity);
}

void RigidBody::attached() {
    // A new body can take over colliders on its object and its children.
    if (auto* physics = world().system<PhysicsSystem>()) physics->rigidBodiesChanged();
}

void RigidBody::liveChanged(bool live, bool) {
    auto* physics = world().system<PhysicsSystem>();
    if (physics == nullptr) return;
    if (live) {
        physics->rigidBodyLive(*this);
    } else {
        physics->rigidBodyOff(*this);
    }
}

}  // namespace croc
