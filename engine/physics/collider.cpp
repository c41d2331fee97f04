#include "engine/physics/collider.hpp"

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

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("isTrigger", &Collider::isTrigger).field("center", &Collider::center);
}

RigidBody* Collider::attachedRigidBody() const {
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        for (const auto& c : o->components())
            if (auto* body = dynamic_cast<RigidBody*>(c.get()); body != nullptr && body->enabled())
                return body;
    }
    return nullptr;
}

void Collider::liveChanged(bool live, bool) {
    auto* physics = world().system<PhysicsSystem>();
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
