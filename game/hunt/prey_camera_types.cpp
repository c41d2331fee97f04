/*
 * Binds each hunt behaviour listed here to a text name in the caller's registry, with one
 * templated call per class. The name is a separate literal, so renaming a class does not change
 * the name it is registered under.
 */
#include "game/hunt/prey_camera_types.hpp"

#include "engine/scene/type_builder.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/hunt/agent_script.hpp"
#include "game/hunt/animalmov.hpp"
#include "game/hunt/another_camera.hpp"
#include "game/hunt/enmemyonoff.hpp"
#include "game/hunt/hiphop.hpp"
#include "game/hunt/light.hpp"
#include "game/hunt/swipe.hpp"

namespace game {

void registerPreyAndCameraTypes(croc::TypeRegistry& registry) {
    registry.add<animalmov>("animalmov");
    registry.add<agent_script>("agent_script");
    registry.add<hiphop>("hiphop");
    registry.add<enmemyonoff>("enmemyonoff");
    registry.add<LIGHT>("LIGHT");
    registry.add<AnotherCamera>("AnotherCamera");
    registry.add<swipe>("swipe");
}

}  // namespace game
