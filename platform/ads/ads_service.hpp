#pragma once
// The World's way to the advertising SDK: world.system<AdsService>()->sdk().
// It starts with the simulated SDK; a test swaps in another (the recording
// fake) with setSdk. At every frame start it drives the simulated SDK on
// unscaled time, which delivers the SDK's queued callbacks on the main thread.

#include <memory>
#include <type_traits>

#include "engine/scene/system.hpp"
#include "platform/ads/ads_sdk.hpp"

namespace croc {
class World;
}

namespace croc::platform {

class SimulatedAdsSdk;

class AdsService final : public System {
  public:
    explicit AdsService(World& world);
    ~AdsService() override;

    AdsSdk& sdk() { return *sdk_; }
    // The simulated SDK, or nullptr when another one is in.
    SimulatedAdsSdk* simulated() { return simulated_; }
    // Puts `sdk` in place of the current one; returns it for the caller to keep driving.
    template <class S>
    S& setSdk(std::unique_ptr<S> sdk) {
        S& s = *sdk;
        if constexpr (std::is_same_v<S, SimulatedAdsSdk>) {
            useSimulated(std::move(sdk));
        } else {
            replace(std::move(sdk), nullptr);
        }
        return s;
    }

    void frameStart() override;

  private:
    void useSimulated(std::unique_ptr<SimulatedAdsSdk> sdk);
    void replace(std::unique_ptr<AdsSdk> sdk, SimulatedAdsSdk* simulated);

    World& world_;
    std::unique_ptr<AdsSdk> sdk_;
    SimulatedAdsSdk* simulated_ = nullptr;
};

}  // namespace croc::platform
