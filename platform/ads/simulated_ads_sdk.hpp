#pragma once
// A stand-in advertising SDK for headless runs and the desktop window.
//
// Each kind of ad (banner, interstitial, rewarded video) has one slot. After
// initialise, every slot loads `loadDelay` seconds later; a shown
// interstitial or rewarded video is used up, stays on show as an overlay
// until finish(), and the next one of its kind loads `loadDelay` after it
// closed. A banner, once loaded, stays loaded; it is visible while it is
// requested and loaded, so a banner asked for before it has loaded appears
// when it does. A slot marked missing does not fill until it is marked ready.
//
// Time is unscaled and comes from update(now), which the ads service calls at
// the start of every frame. Events are never delivered inside the call that
// caused them: they go into a queue that any thread may post to (report(),
// reportInitialization()) and that update() drains on the calling (main)
// thread, reading the callbacks registered at that moment.

#include <mutex>
#include <vector>

#include "platform/ads/ads_sdk.hpp"

namespace croc::platform {

class SimulatedAdsSdk final : public AdsSdk {
  public:
    static constexpr double defaultLoadDelay = 2.0;  // seconds of unscaled time

    explicit SimulatedAdsSdk(double loadDelay = defaultLoadDelay) : loadDelay_(loadDelay) {}

    // AdsSdk.
    void setUserConsent(bool consent) override { consent_ = consent; }
    void setAgeRestrictedUser(bool underAgeOfConsent) override { ageRestricted_ = underAgeOfConsent; }
    void setDoNotSell(bool doNotSell) override { doNotSell_ = doNotSell; }
    void setInitializationCallback(InitializationCallback callback) override;
    void setBannerCallback(AdEventCallback callback) override;
    void setInterstitialCallback(AdEventCallback callback) override;
    void setRewardedVideoCallback(AdEventCallback callback) override;
    void setBuildConfiguration(const AdsBuildConfiguration& configuration) override {
        configuration_ = configuration;
    }
    void initialize() override;
    void showBanner(const BannerAlignment& alignment) override;
    void dismissBanner() override;
    bool isInterstitialLoaded() const override { return slot(AdKind::Interstitial).loaded; }
    void showInterstitial() override { showFullScreen(AdKind::Interstitial); }
    bool isRewardedVideoLoaded() const override { return slot(AdKind::RewardedVideo).loaded; }
    void showRewardedVideo() override { showFullScreen(AdKind::RewardedVideo); }

    // Driving the simulation (main thread).
    void update(double now);  // loads what has come due, then delivers the queued events
    void setLoadDelay(double seconds) { loadDelay_ = seconds; }
    double loadDelay() const { return loadDelay_; }
    // What has loaded, at once: ready fills the slot now; missing empties it and keeps it empty.
    void setAvailable(AdKind kind, bool ready);
    // Ends the interstitial or rewarded video on show: closed, then (rewarded) reward earned.
    // False when no such ad is on show.
    bool finish();
    // A callback that throws is reported here and the other events still arrive.
    void setFaultHandler(std::function<void(const std::string&)> handler) {
        faultHandler_ = std::move(handler);
    }

    // Any thread: an event of the SDK, delivered at the next update().
    void report(AdKind kind, AdEvent event);
    void reportInitialization(bool success, AdError error = {});

    // What a player would see, and what the game set.
    bool initialized() const { return initialized_; }
    bool isLoaded(AdKind kind) const { return slot(kind).loaded; }
    bool bannerShown() const { return bannerShown_; }
    const BannerAlignment& bannerAlignment() const { return bannerAlignment_; }
    bool showing() const { return onShow_ != nullptr; }
    bool showing(AdKind kind) const { return onShow_ == &slot(kind); }
    bool userConsent() const { return consent_; }
    bool ageRestrictedUser() const { return ageRestricted_; }
    bool doNotSell() const { return doNotSell_; }
    const AdsBuildConfiguration& buildConfiguration() const { return configuration_; }
    std::size_t pendingEvents() const;

  private:
    struct Slot {
        AdKind kind;
        bool loaded = false;
        bool missing = false;  // no fill until marked ready
        double loadAt = -1;    // < 0: no load under way
    };
    struct Pending {
        bool initialization = false;
        bool success = false;
        AdKind kind = AdKind::Banner;
        AdEvent event;
    };

    Slot& slot(AdKind kind) { return slots_[static_cast<int>(kind)]; }
    const Slot& slot(AdKind kind) const { return slots_[static_cast<int>(kind)]; }
    void startLoad(Slot& s);
    void showFullScreen(AdKind kind);
    void revealBanner();
    void post(AdKind kind, AdEventKind event, std::string message = {});
    void deliver();
    template <class F>
    void guarded(F&& f);

    double loadDelay_;
    double now_ = 0;
    bool initialized_ = false;
    bool consent_ = false;
    bool ageRestricted_ = false;
    bool doNotSell_ = false;
    AdsBuildConfiguration configuration_;
    Slot slots_[3] = {{AdKind::Banner}, {AdKind::Interstitial}, {AdKind::RewardedVideo}};
    Slot* onShow_ = nullptr;
    bool bannerRequested_ = false;
    bool bannerShown_ = false;
    BannerAlignment bannerAlignment_;

    InitializationCallback onInitialization_;
    AdEventCallback onEvent_[3];
    std::function<void(const std::string&)> faultHandler_;

    mutable std::mutex queueMutex_;
    std::vector<Pending> queue_;
    std::vector<Pending> delivering_;  // kept to reuse its storage
};

}  // namespace croc::platform
