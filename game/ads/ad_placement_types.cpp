/*
 * Registers the ad placement components with the type registry, each under its class name.
 */
#include "game/ads/ad_placement_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/ads/adiconcall.hpp"
#include "game/ads/adsformat.hpp"
#include "game/ads/adsicons_switch.hpp"
#include "game/ads/crosspromotion.hpp"
#include "game/ads/insterial_call.hpp"
#include "game/ads/native.hpp"
#include "game/ads/ostrel_ads_rewarded_button1.hpp"

namespace game {

// The strings are separate from the class identifiers, so renaming a class does not change its
// registered name. Unlike registerUiTypes, a repeated call reaches add again for each type.
void registerAdPlacementTypes(croc::TypeRegistry& registry) {
    registry.add<insterial_call>("insterial_call");
    registry.add<OstrelAdsRewardedButton1>("OstrelAdsRewardedButton1");
    registry.add<adsicons_switch>("adsicons_switch");
    registry.add<adiconcall>("adiconcall");
    registry.add<crosspromotion>("crosspromotion");
    registry.add<native>("native");
    registry.add<adsformat>("adsformat");
}

}  // namespace game
