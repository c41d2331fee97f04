#include "game/registry.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/ads/ad_manager_types.hpp"
#include "game/hunt/navigation_types.hpp"

namespace game {

void registerTypes(croc::TypeRegistry& registry) {
    registerAdManagerTypes(registry);
    registerNavigationTypes(registry);
}

}  // namespace game
