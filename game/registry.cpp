#include "game/registry.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/ads/ad_manager_types.hpp"
#include "game/ads/ad_placement_types.hpp"
#include "game/frontend/interface_types.hpp"
#include "game/frontend/menu_types.hpp"
#include "game/frontend/selection_types.hpp"
#include "game/hunt/crocodile_types.hpp"
#include "game/hunt/hunt_level_types.hpp"
#include "game/hunt/navigation_types.hpp"
#include "game/hunt/prey_camera_types.hpp"

namespace game {

void registerTypes(croc::TypeRegistry& registry) {
    registerAdManagerTypes(registry);
    registerAdPlacementTypes(registry);
    registerMenuTypes(registry);
    registerSelectionTypes(registry);
    registerInterfaceTypes(registry);
    registerHuntLevelTypes(registry);
    registerCrocodileTypes(registry);
    registerNavigationTypes(registry);
    registerPreyAndCameraTypes(registry);
}

}  // namespace game
