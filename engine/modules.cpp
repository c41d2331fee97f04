#include "engine/modules.hpp"

#include "engine/anim/anim.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_types.hpp"
#include "engine/nav/nav.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render.hpp"
#include "engine/ui/ui_types.hpp"

namespace croc {

// Types register in this order: render first, since its textures, materials and sprites are
// asset sections the others' assets may name. Systems install in the same order, input first,
// so systems added after it (the platform's controls) read it at frame start.
std::vector<Module> engineModules() {
    return {
        {"input", &registerInputTypes, &installInput}, {"render", &registerRenderTypes, &installRender},
        {"audio", &registerAudioTypes, &installAudio}, {"anim", &registerAnimTypes, &installAnim},
        {"nav", &registerNavTypes, &installNav},       {"physics", &registerPhysicsTypes, &installPhysics},
        {"app", &registerAppTypes, &installApp},       {"ui", &registerUiTypes, &installUi},
    };
}

}  // namespace croc
