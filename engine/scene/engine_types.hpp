#pragma once
// The engine's own component types and systems, which every World has.

namespace croc {

class TypeRegistry;
class World;

void registerEngineTypes(TypeRegistry& registry);
void installEngineSystems(World& world);

}  // namespace croc
