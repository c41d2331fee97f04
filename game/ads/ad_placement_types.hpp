#pragma once

namespace croc {
class TypeRegistry;
}

namespace game {

// The ad placements: insterial_call, OstrelAdsRewardedButton1, adsicons_switch,
// adiconcall, crosspromotion, native and adsformat. A second call on the same
// registry does nothing.
void registerAdPlacementTypes(croc::TypeRegistry& registry);

}  // namespace game
