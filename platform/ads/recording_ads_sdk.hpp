#pragma once
// A recording ads SDK for tests: every call the game makes is kept in order as
// a line ("setUserConsent(true)", "showBanner(top center)", ...), the loaded
// checks answer what the test set, and the test fires the callbacks itself,
// acting as the main thread.

#include <string>
#include <vector>

#include "platform/ads/ads_sdk.hpp"

namespace croc::platform {

class RecordingAdsSdk final : public AdsSdk {
  public:
    // What the loaded checks answer.
    bool interstitialLoaded = false;
    bool rewardedVideoLoaded = false;

    void setUserConsent(bool consent) override;
    void setAgeRestrictedUser(bool underAgeOfConsent) override;
    void setDoNotSell(bool doNotSell) override;
    void setInitializationCallback(InitializationCallback callback) override;
    void setBannerCallback(AdEventCallback callback) override;
    void setInterstitialCallback(AdEventCallback callback) override;
    void setRewardedVideoCallback(AdEventCallback callback) override;
    void setBuildConfiguration(const AdsBuildConfiguration& configuration) override;
    void initialize() override;
    void showBanner(const BannerAlignment& alignment) override;
    void dismissBanner() override;
    bool isInterstitialLoaded() const override;
    void showInterstitial() override;
    bool isRewardedVideoLoaded() const override;
    void showRewardedVideo() override;

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::size_t count(const std::string& call) const;
    bool bannerShown() const { return bannerShown_; }

    // Run the registered callback now; false when none is registered.
    bool fireInitialization(bool success, const AdError& error = {});
    bool fire(AdKind kind, const AdEvent& event);
    bool fire(AdKind kind, AdEventKind event, std::string errorMessage = {}) {
        return fire(kind, makeAdEvent(event, std::move(errorMessage)));
    }

  private:
    // The loaded checks are const, yet they are calls the game made.
    mutable std::vector<std::string> calls_;
    InitializationCallback onInitialization_;
    AdEventCallback onEvent_[3];
    bool bannerShown_ = false;
};

}  // namespace croc::platform
