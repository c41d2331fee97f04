#pragma once
// The physics module: colliders, rigid bodies and the system that moves and
// simulates them, reports their contacts and answers queries; its script
// commands (physics_commands.hpp).
//
// Registered types (scene files): "BoxCollider" (isTrigger, center, layer,
// mask, size), "SphereCollider" (isTrigger, center, layer, mask, radius),
// "RigidBody" (velocity, useGravity, isKinematic, constraints, mass, drag,
// angularDrag, friction, bounciness, continuousCollision, angularVelocity).

namespace croc {

class TypeRegistry;
class World;

void registerPhysicsTypes(TypeRegistry& registry);
void installPhysics(World& world);

}  // namespace croc
