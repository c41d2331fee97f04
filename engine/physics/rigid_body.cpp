#include "engine/physics/rigid_body.hpp"

#include <fmt/format.h>

#include <cmath>
#include <optional>

#include "engine/core/errors.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {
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
    return "None";
}

void FieldTraits<RigidBodyConstraints>::read(RigidBodyConstraints& v, const nlohmann::json& j,
                                             ReadContext& ctx) {
    std::string text;
    fields::read(text, j, ctx);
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

RigidBody::~RigidBody() {
    if (auto* physics = world().system<PhysicsSystem>()) physics->rigidBodyGone(*this);
}

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    t.field("velocity", &RigidBody::velocity)
        .field("useGravity", &RigidBody::useGravity)
        .field("isKinematic", &RigidBody::isKinematic)
        .field("constraints", &RigidBody::constraints)
        .field("mass", &RigidBody::mass)
        .field("drag", &RigidBody::drag)
        .field("angularDrag", &RigidBody::angularDrag)
        .field("friction", &RigidBody::friction)
        .field("bounciness", &RigidBody::bounciness)
        .field("continuousCollision", &RigidBody::continuousCollision)
        .field("angularVelocity", &RigidBody::angularVelocity);
    using Found = std::optional<std::string>;
    auto atLeastZero = [](const char* name, float RigidBody::*member) {
        return [name, member](const RigidBody& b) -> Found {
            const float v = b.*member;
            if (v >= 0 && std::isfinite(v)) return {};
            return fmt::format("{} is {}; it must be 0 or more", name, v);
        };
    };
    t.expect("mass is 0 or more", atLeastZero("mass", &RigidBody::mass))
        .expect("drag is 0 or more", atLeastZero("drag", &RigidBody::drag))
        .expect("angularDrag is 0 or more", atLeastZero("angularDrag", &RigidBody::angularDrag))
        .expect("friction is 0 or more", atLeastZero("friction", &RigidBody::friction))
        .expect("bounciness is 0 to 1", [](const RigidBody& b) -> Found {
            if (b.bounciness >= 0 && b.bounciness <= 1) return {};
            return fmt::format("bounciness is {}; it must be from 0 to 1", b.bounciness);
        });
}

void RigidBody::attached() {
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
