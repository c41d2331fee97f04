/*
 * Enters four menu behaviours in the type registry.
 */
#include "game/frontend/menu_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/frontend/ads_script.hpp"
#include "game/frontend/back_audio.hpp"
#include "game/frontend/clrchanger.hpp"
#include "game/frontend/main_menu.hpp"

namespace game {

// The names are plain strings, so renaming a class does not change the name it is registered
// under.
void registerMenuTypes(croc::TypeRegistry& registry) {
    registry.add<AdsScript>("AdsScript");
    registry.add<Main_Menu>("Main_Menu");
    registry.add<BackAudio>("BackAudio");
    registry.add<clrchanger>("clrchanger");
}

}  // namespace game
