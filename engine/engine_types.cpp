#include "engine/scene/engine_types.hpp"

#include "engine/scene/world.hpp"

namespace croc {

void registerEngineTypes(TypeRegistry&) {}

void installEngineSystems(World&) {}

}  // namespace croc
