/*
 * Owns the current SDK and drives it each frame if it is the simulated one. sdk_ and simulated_
 * change together in replace(), so the raw pointer never outlives its object.
 */
#include "platform/ads/ads_service.hpp"

#include "engine/scene/world.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"

namespace croc::platform {

AdsService::AdsService(World& world) : world_(world) {
    setSdk(std::make_unique<SimulatedAdsSdk>());
}

AdsService::~AdsService() = default;

void AdsService::useSimulated(std::unique_ptr<SimulatedAdsSdk> sdk) {
    // Taken before the move below, which leaves `sdk` empty.
    SimulatedAdsSdk* s = sdk.get();
    s->setFaultHandler(
        [this](const std::string& what) { world_.log().engine("ads SDK callback failed: " + what); });
    replace(std::move(sdk), s);
}

void AdsService::replace(std::unique_ptr<AdsSdk> sdk, SimulatedAdsSdk* simulated) {
    // Destroys the previous SDK, so references obtained from sdk() earlier are no longer valid.
    sdk_ = std::move(sdk);
    simulated_ = simulated;
}

void AdsService::frameStart() {
    // Unscaled time lets ad events arrive even while the game's time scale is 0.
    if (simulated_ != nullptr) simulated_->update(world_.clock().unscaledTime());
}

}  // namespace croc::platform
