#include "engine/scene/engine_types.hpp"

#include "engine/input/input.hpp"
#include "engine/input/input_types.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_types.hpp"

namespace croc {

void registerEngineTypes(TypeRegistry& registry) {
    registerUiTypes(registry);
    registerInputTypes(registry);
}

// Input first: systems added after it (the platform's controls) read it at frame start.
void installEngineSystems(World& world) { installInput(world); }

}  // namespace croc
