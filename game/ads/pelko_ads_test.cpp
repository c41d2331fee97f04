/*
 * Drives the advertising SDK for the game: at start it passes on the privacy flags, registers the
 * callbacks, configures and initialises the SDK and asks for a banner, in that order. The instance
 * methods only forward to static ones that take the World, so neither a request nor a callback
 * needs a living ad manager. SDK events come back through the callbacks, which write log lines; an
 * earned reward also goes on to the rewarded button. The class-wide `instance` and `first` decide
 * which ad manager callers reach and which one is kept across scene loads.
 */
#include "game/ads/pelko_ads_test.hpp"

#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/ads/ostrel_ads_rewarded_button1.hpp"
#include "platform/ads/ads_service.hpp"

namespace croc::game {

using croc::platform::AdError;
using croc::platform::AdEvent;
using croc::platform::AdEventKind;

namespace {

// The event's first line: its name, a line break and the error's text.
void logEvent(croc::World& world, const char* delegate, const AdEvent& event) {
    world.log().game(std::string("[Pelko Trune] ") + delegate + ":" + event.name + "\n" +
                     event.error.message);
}

}  // namespace

void PelkoAdsTest::describe(croc::TypeBuilder<PelkoAdsTest>& t) {
    CROC_CLASS_FIELDS(t, instance, first);
    CROC_OPS(t, SetDelegates, InitializeSdk, ShowBanner, Banner_Show, Banner_Hide, instertial_show,
             RewardedVideo_show);
}

// Only the ad manager that is `instance` at its death changes it. If a newer one has already taken
// over, the test fails and the newer entry stays. With no survivor recorded, `instance` ends up
// empty.
PelkoAdsTest::~PelkoAdsTest() {
    // Our handle slot is still held here (the handle base lets go after us).
    if (instance.get() == this) instance = survivor_;
}

void PelkoAdsTest::onCreated() {
    // Records an ad manager that outlives this scene, never one that dies with it. If A survives
    // loads and B is created next, B records A; if C is then created while B is current, C copies
    // B's record and also gets A. This has to run before `instance` is overwritten below.
    if (PelkoAdsTest* current = instance.get(); current != nullptr && current != this)
        survivor_ = current->object().survivesLoad() ? instance : current->survivor_;
    instance = this;
    // The first ad manager to get here is kept across loads and sets `first`, so later ones skip
    // this and stay tied to their scene.
    if (!first) {
        world().keepOnLoad(object());
        first = true;
    }
}

void PelkoAdsTest::onStarted() {
    // Privacy flags and callbacks go in before `InitializeSdk`, so that the SDK already has them
    // when it initialises and its result reaches `onInitialization`.
    SetPrivacy(true, false, false);
    SetDelegates();
    InitializeSdk();
    ShowBanner();
}

void PelkoAdsTest::SetPrivacy(bool gdpr, bool coppa, bool ccpa) {
    setPrivacy(world(), gdpr, coppa, ccpa);
}
void PelkoAdsTest::SetDelegates() {
    setDelegates(world());
}
void PelkoAdsTest::InitializeSdk() {
    initializeSdk(world());
}
void PelkoAdsTest::ShowBanner() {
    showBanner(world());
}
void PelkoAdsTest::Banner_Show() {
    ShowBanner();
}
void PelkoAdsTest::Banner_Hide() {
    hideBanner(world());
}
void PelkoAdsTest::instertial_show() {
    showInterstitial(world());
}
void PelkoAdsTest::RewardedVideo_show() {
    showRewardedVideo(world());
}

// Looks the service up on each call instead of keeping a reference. The World must have an
// AdsService, since the result is used without a test.
croc::platform::AdsSdk& PelkoAdsTest::sdk(croc::World& world) {
    return world.system<croc::platform::AdsService>()->sdk();
}

// The three flags do not point the same way: a true `gdpr` means the user consents, while a true
// `coppa` or `ccpa` puts a restriction on.
void PelkoAdsTest::setPrivacy(croc::World& world, bool gdpr, bool coppa, bool ccpa) {
    auto& s = sdk(world);
    s.setUserConsent(gdpr);
    s.setAgeRestrictedUser(coppa);
    s.setDoNotSell(ccpa);
}

// The callbacks hold only the World, so they outlive the scene of whoever registered them.
void PelkoAdsTest::setDelegates(croc::World& world) {
    croc::World* w = &world;
    auto& s = sdk(world);
    s.setInitializationCallback(
        [w](bool success, const AdError& error) { onInitialization(*w, success, error); });
    s.setBannerCallback([w](const AdEvent& event) { onBannerEvent(*w, event); });
    s.setInterstitialCallback([w](const AdEvent& event) { onInterstitialEvent(*w, event); });
    s.setRewardedVideoCallback([w](const AdEvent& event) { onRewardedEvent(*w, event); });
}

void PelkoAdsTest::initializeSdk(croc::World& world) {
    auto& s = sdk(world);
    // The build configuration must be set before `initialize`, which starts the SDK with it.
    croc::platform::AdsBuildConfiguration configuration;
    configuration.adaptiveBanner = false;
    s.setBuildConfiguration(configuration);
    s.initialize();
}

void PelkoAdsTest::showBanner(croc::World& world) {
    sdk(world).showBanner({croc::platform::BannerVertical::Top, croc::platform::BannerHorizontal::Center});
}

void PelkoAdsTest::hideBanner(croc::World& world) {
    sdk(world).dismissBanner();
}

void PelkoAdsTest::showInterstitial(croc::World& world) {
    auto& s = sdk(world);
    // With nothing loaded the request is dropped: it is not queued for later, and the caller gets
    // no result to tell the difference.
    if (s.isInterstitialLoaded()) s.showInterstitial();
}

void PelkoAdsTest::showRewardedVideo(croc::World& world) {
    auto& s = sdk(world);
    if (s.isRewardedVideoLoaded()) s.showRewardedVideo();
}

// The error text is appended on success too, so a line with "True" still ends in the error part,
// whatever it holds.
void PelkoAdsTest::onInitialization(croc::World& world, bool success, const AdError& error) {
    world.log().game(std::string("[Pelko Trune] InitializeDelegate, success:") +
                     (success ? "True" : "False") + ", error: \n" + error.message);
}

// Each event gives the common line from `logEvent` first, then a line for its kind. A RewardEarned
// event adds no second line here, as only the rewarded video pays.
void PelkoAdsTest::onBannerEvent(croc::World& world, const AdEvent& event) {
    logEvent(world, "BannerdDelegate", event);
    switch (event.kind) {
        case AdEventKind::Error:
            world.log().game("[Pelko Trune] Banner ad error, " + event.error.message);
            break;
        case AdEventKind::Opened:
            world.log().game("[Pelko Trune] Banner ad has been shown.");
            break;
        case AdEventKind::Closed:
            world.log().game("[Pelko Trune] Banner ad has been closed.");
            break;
        case AdEventKind::RewardEarned:
            break;
    }
}

void PelkoAdsTest::onInterstitialEvent(croc::World& world, const AdEvent& event) {
    logEvent(world, "InterstitialAdDelegate", event);
    switch (event.kind) {
        case AdEventKind::Error:
            world.log().game("[Pelko Trune] Interstital ad error, " + event.error.message);
            break;
        case AdEventKind::Opened:
            world.log().game("[Pelko Trune] Interstital ad has been shown.");
            break;
        case AdEventKind::Closed:
            world.log().game("[Pelko Trune] Interstital ad has been closed.");
            break;
        case AdEventKind::RewardEarned:
            break;
    }
}

void PelkoAdsTest::onRewardedEvent(croc::World& world, const AdEvent& event) {
    logEvent(world, "RewardVideoDelegate", event);
    switch (event.kind) {
        case AdEventKind::Error:
            world.log().game("[Pelko Trune] Reward video ad error, " + event.error.message);
            break;
        case AdEventKind::Opened:
            world.log().game("[Pelko Trune] Reward video ad has shown successful.");
            break;
        case AdEventKind::Closed:
            world.log().game("[Pelko Trune] Reward video ad has been closed.");
            break;
        // The bonus hangs on this event and not on Closed, so closing a video does not pay by
        // itself. `instance` is read when the event arrives, so the button reached is the one
        // current then, not the one that was pressed.
        case AdEventKind::RewardEarned:
            world.log().game("[Pelko Trune] Reward video ad reward, give rewards to the player.");
            // The rewarded-bonus button, only while its object still exists.
            if (OstrelAdsRewardedButton1* button = OstrelAdsRewardedButton1::instance.get())
                world.guarded(*button, "bus12", [button] { button->bus12(); });
            break;
    }
}

}  // namespace croc::game
