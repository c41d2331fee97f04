#pragma once
// The outside components' stand-ins: their component types and systems.

namespace croc {

class TypeRegistry;
class World;

namespace platform {
void registerTypes(TypeRegistry& registry);
void installSystems(World& world);
}  // namespace platform

}  // namespace croc
