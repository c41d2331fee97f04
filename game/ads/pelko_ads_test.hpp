#pragma once
// PelkoAdsTest: the game's one gateway to the advertising SDK. The first ad
// manager of the run survives every scene load; each one stores itself in
// `instance` when created, and the rest of the game calls the four public
// operations through it.
//
// The operations and the SDK callbacks keep no state of an instance: they reach
// the SDK through the World (which outlives every scene), and the callbacks are
// the class's, registered again by each ad manager that starts. A handle never
// dangles, so `instance` cannot reach a destroyed ad manager; when a later ad
// manager dies with its scene while it is `instance`, it hands `instance` back to
// the surviving first one, so calls made through `instance` afterwards still
// reach the SDK, as the operations would on the old instance.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class World;
namespace platform {
class AdsSdk;
struct AdError;
struct AdEvent;
}  // namespace platform
}  // namespace croc

namespace croc::game {

class PelkoAdsTest : public croc::Behaviour {
  public:
    static inline croc::Handle<PelkoAdsTest> instance;
    static inline bool first = false;

    static void describe(croc::TypeBuilder<PelkoAdsTest>& t);
    ~PelkoAdsTest() override;

    void onCreated() override;
    void onStarted() override;

    void SetPrivacy(bool gdpr, bool coppa, bool ccpa);
    void SetDelegates();
    void InitializeSdk();
    void ShowBanner();

    void Banner_Show();
    void Banner_Hide();
    void instertial_show();
    void RewardedVideo_show();

    // The same calls over the World alone, for any caller.
    static void setPrivacy(croc::World& world, bool gdpr, bool coppa, bool ccpa);
    static void setDelegates(croc::World& world);
    static void initializeSdk(croc::World& world);
    static void showBanner(croc::World& world);
    static void hideBanner(croc::World& world);
    static void showInterstitial(croc::World& world);
    static void showRewardedVideo(croc::World& world);

    // The class's callbacks, as the SDK runs them (main thread, start of a frame).
    static void onInitialization(croc::World& world, bool success, const croc::platform::AdError& error);
    static void onBannerEvent(croc::World& world, const croc::platform::AdEvent& event);
    static void onInterstitialEvent(croc::World& world, const croc::platform::AdEvent& event);
    static void onRewardedEvent(croc::World& world, const croc::platform::AdEvent& event);

  private:
    static croc::platform::AdsSdk& sdk(croc::World& world);

    // The surviving ad manager to hand `instance` back to when this one dies with its scene.
    croc::Handle<PelkoAdsTest> survivor_;
};

}  // namespace croc::game
