#include "engine/scene/engine_types.hpp"

#include "engine/anim/anim.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_types.hpp"
#include "engine/nav/nav.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_types.hpp"

namespace croc {

void registerEngineTypes(TypeRegistry& registry) {
    // Render first: its textures, materials and sprites are asset sections the others' assets may name.
    registerRenderTypes(registry);
    registerAudioTypes(registry);
    registerAnimTypes(registry);
    registerNavTypes(registry);
    registerPhysicsTypes(registry);
    registerAppTypes(registry);
    registerUiTypes(registry);
    registerInputTypes(registry);
}

// Input first, then the pointer routing that feeds it: systems added after them (the platform's controls) read it at frame start.
void installEngineSystems(World& world) {
    installInput(world);
    installUi(world);
    installRender(world);
    installAudio(world);
    installAnim(world);
    installNav(world);
    installPhysics(world);
    installApp(world);
}

}  // namespace croc
