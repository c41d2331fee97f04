#include "game/ads/ad_manager_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/ads/pelko_ads_test.hpp"

namespace game {

// Safe to call twice: a registry that already has the ad manager is left alone.
void registerAdManagerTypes(croc::TypeRegistry& registry) {
    registry.add<PelkoAdsTest>("PelkoAdsTest");
}

}  // namespace game
