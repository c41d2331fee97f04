/*
 * Connects physics to the engine: one function registers the component types and the script
 * commands with the registry, the other gives a world its PhysicsSystem.
 */
#include "engine/physics/physics.hpp"

#include <memory>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_commands.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/scene/world.hpp"

namespace croc {

void registerPhysicsTypes(TypeRegistry& registry) {
    registry.add<BoxCollider>("BoxCollider");
    registry.add<SphereCollider>("SphereCollider");
    registry.add<RigidBody>("RigidBody");
    registry.add<Vehicle>("Vehicle");
    registry.addScriptCommands(&addPhysicsCommands);
}

void installPhysics(World& world) {
    // The system is built on the same world that takes ownership of it.
    world.addSystem(std::make_unique<PhysicsSystem>(world));
}

}  // namespace croc
