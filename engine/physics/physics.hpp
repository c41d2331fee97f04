#pragma once
// The physics module: colliders, rigid bodies and the system that moves them
// and reports their contacts.
//
// Registered types (scene files): "BoxCollider" (isTrigger, center, size),
// "SphereCollider" (isTrigger, center, radius), "RigidBody" (velocity,
// useGravity, isKinematic, constraints).

namespace croc {

class TypeRegistry;
class World;

void registerPhysicsTypes(TypeRegistry& registry);
void installPhysics(World& world);

}  // namespace croc
