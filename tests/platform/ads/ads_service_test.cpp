/*
 * Checks how the ads service carries SDK events into a world's frames. Calls and reports only
 * queue an event, from whichever thread they come, and the next frame start hands it to the
 * registered callback on the main thread. Most tests therefore act first, see that nothing has
 * arrived, then run a frame and look again. The last tests use the recording fake alone, which
 * logs calls and fires callbacks directly, without a world.
 */
#include "platform/ads/ads_service.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/ads/recording_ads_sdk.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

// The label becomes the prefix of what the Recorder notes, hence the "rec frame" entries counted
// below.
constexpr const char* recorderScene = R"({
  "objects": [ { "name": "Rec", "components": [ { "type": "Recorder", "fields": { "label": "rec" } } ] } ]
})";

// simulated() gives a pointer only while the current SDK is the simulated one, so it must be the
// same object as sdk().
TEST(AdsService, EveryWorldStartsWithTheSimulatedSdk) {
    auto world = test::makeWorld();
    auto* ads = world->system<AdsService>();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->simulated(), nullptr);
    EXPECT_EQ(&ads->sdk(), ads->simulated());
}

TEST(AdsService, AdsLoadOnUnscaledTimeEvenWhileGameTimeIsFrozen) {
    auto world = test::makeWorld();
    AdsSdk& sdk = world->system<AdsService>()->sdk();
    // At this scale the steps below add almost nothing to game time, so a load delay counted in
    // game time would not run out.
    world->clock().setTimeScale(0.000001f);
    world->frame();
    sdk.initialize();
    // Stops 0.1 s short of the delay; the following 0.2 s step carries it past.
    world->step(SimulatedAdsSdk::defaultLoadDelay - 0.1);
    EXPECT_FALSE(sdk.isInterstitialLoaded());
    world->step(0.2);
    EXPECT_TRUE(sdk.isInterstitialLoaded());
    EXPECT_TRUE(sdk.isRewardedVideoLoaded());
}

// Callbacks reach the game at the next frame start, before the behaviours' frame events.
TEST(AdsService, CallbacksArriveAtTheNextFrameStartBeforeBehavioursRun) {
    auto world = test::worldWithScene(recorderScene);
    world->frame();
    // Drops what the first frame recorded, so the list starts empty before the callback is
    // registered.
    test::takeEvents();
    AdsSdk& sdk = world->system<AdsService>()->sdk();
    sdk.setInitializationCallback(
        [](bool, const AdError&) { test::Recorder::events.push_back("init callback"); });
    sdk.initialize();
    EXPECT_TRUE(test::takeEvents().empty());
    world->frame();
    auto events = test::takeEvents();
    // Guards the index below: the callback's entry and at least one from the Recorder must be
    // there.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0], "init callback") << "before the physics steps and frame events";
    EXPECT_EQ(std::count(events.begin(), events.end(), "rec frame"), 1);
}

TEST(AdsService, EventsFromAnotherThreadAreDeliveredOnTheMainThreadAtTheNextFrame) {
    auto world = test::makeWorld();
    SimulatedAdsSdk& sdk = *world->system<AdsService>()->simulated();
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> deliveredOn;
    std::vector<AdEventKind> kinds;
    // The vectors have no lock, which relies on this callback running on the main thread and not
    // on the one that reports.
    sdk.setRewardedVideoCallback([&](const AdEvent& e) {
        deliveredOn.push_back(std::this_thread::get_id());
        kinds.push_back(e.kind);
    });

    std::thread sdkThread([&] {
        sdk.report(AdKind::RewardedVideo, makeAdEvent(AdEventKind::Closed));
        sdk.report(AdKind::RewardedVideo, makeAdEvent(AdEventKind::RewardEarned));
    });
    // Joining first means both reports are already queued, so the empty list shows that they are
    // waiting and not merely late.
    sdkThread.join();
    EXPECT_TRUE(deliveredOn.empty()) << "nothing is delivered outside a frame start";
    EXPECT_EQ(sdk.pendingEvents(), 2u);

    world->frame();
    ASSERT_EQ(deliveredOn.size(), 2u);
    for (auto id : deliveredOn)
        EXPECT_EQ(id, mainThread);
    // The queue keeps the order of the reports: Closed first, then the reward.
    EXPECT_EQ(kinds, (std::vector<AdEventKind>{AdEventKind::Closed, AdEventKind::RewardEarned}));
}

// The SDK's thread keeps posting while the game runs frames: every event arrives once, in order.
TEST(AdsService, EventsPostedWhileFramesRunAllArriveInOrder) {
    auto world = test::makeWorld();
    SimulatedAdsSdk& sdk = *world->system<AdsService>()->simulated();
    constexpr int count = 2000;
    std::vector<int> received;
    const auto mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    // Each event carries its number as the error message, so a lost, repeated or reordered event
    // shows up as a wrong value.
    sdk.setInterstitialCallback([&](const AdEvent& e) {
        received.push_back(std::stoi(e.error.message));
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
    });
    // Written by the SDK thread and read by the main loop, so it has to be atomic. It is set only
    // after the last report.
    std::atomic<bool> done = false;
    std::thread sdkThread([&] {
        for (int i = 0; i < count; ++i)
            sdk.report(AdKind::Interstitial, makeAdEvent(AdEventKind::Error, std::to_string(i)));
        done = true;
    });
    while (!done)
        world->frame();
    sdkThread.join();
    // The last events may be queued after the loop's final frame has made its deliveries; one more
    // frame collects them.
    world->frame();
    ASSERT_EQ(received.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        ASSERT_EQ(received[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(allOnMain);
}

TEST(AdsService, AFaultInACallbackIsLoggedAndTheFrameGoesOn) {
    auto world = test::worldWithScene(recorderScene);
    AdsSdk& sdk = world->system<AdsService>()->sdk();
    // The exception leaves the callback during delivery. The service must catch it and log its
    // text, or the frame would end there.
    sdk.setInitializationCallback([](bool, const AdError&) { throw std::runtime_error("bonus is gone"); });
    sdk.initialize();
    // Clears earlier entries, so the single "rec frame" counted below belongs to the frame with
    // the fault.
    test::takeEvents();
    world->frame();
    EXPECT_TRUE(world->log().contains("ads SDK callback failed: bonus is gone"));
    auto events = test::takeEvents();
    EXPECT_EQ(std::count(events.begin(), events.end(), "rec frame"), 1) << "the frame went on";
}

TEST(AdsService, ATestSwapsInTheRecordingFake) {
    auto world = test::makeWorld();
    auto* ads = world->system<AdsService>();
    // The service takes ownership, and setSdk returns a reference of the concrete type, so the
    // test can reach the fake's own members.
    RecordingAdsSdk& fake = ads->setSdk(std::make_unique<RecordingAdsSdk>());
    EXPECT_EQ(&ads->sdk(), &fake);
    EXPECT_EQ(ads->simulated(), nullptr);
    ads->sdk().initialize();
    world->frame();
    // The list holds just the one call, so running a frame adds nothing to the record.
    EXPECT_EQ(fake.calls(), std::vector<std::string>{"initialize"});

    SimulatedAdsSdk& back = ads->setSdk(std::make_unique<SimulatedAdsSdk>(0.5));
    EXPECT_EQ(ads->simulated(), &back);
    EXPECT_EQ(back.loadDelay(), 0.5);
}

// Calls go through the AdsSdk interface, as game code would make them. Load queries are recorded
// too, while the fake's own helpers, such as bannerShown(), leave no entry.
TEST(RecordingAdsSdk, RecordsEveryCallInOrder) {
    RecordingAdsSdk fake;
    AdsSdk& sdk = fake;
    sdk.setUserConsent(true);
    sdk.setAgeRestrictedUser(false);
    sdk.setDoNotSell(false);
    sdk.setInitializationCallback([](bool, const AdError&) {});
    sdk.setBannerCallback([](const AdEvent&) {});
    sdk.setInterstitialCallback([](const AdEvent&) {});
    sdk.setRewardedVideoCallback([](const AdEvent&) {});
    sdk.setBuildConfiguration({.adaptiveBanner = false});
    sdk.initialize();
    sdk.showBanner({BannerVertical::Top, BannerHorizontal::Center});
    EXPECT_TRUE(fake.bannerShown());
    sdk.dismissBanner();
    EXPECT_FALSE(fake.bannerShown());
    // The fake loads nothing by itself. Only this flag is set, so the interstitial is shown and
    // the rewarded video is skipped.
    fake.interstitialLoaded = true;
    if (sdk.isInterstitialLoaded()) sdk.showInterstitial();
    if (sdk.isRewardedVideoLoaded()) sdk.showRewardedVideo();

    EXPECT_EQ(fake.calls(), (std::vector<std::string>{
                                "setUserConsent(true)", "setAgeRestrictedUser(false)", "setDoNotSell(false)",
                                "setInitializationCallback", "setBannerCallback", "setInterstitialCallback",
                                "setRewardedVideoCallback", "setBuildConfiguration(adaptiveBanner=false)",
                                "initialize", "showBanner(top center)", "dismissBanner",
                                "isInterstitialLoaded", "showInterstitial", "isRewardedVideoLoaded"}));
    EXPECT_EQ(fake.count("showRewardedVideo"), 0u);
    fake.clearCalls();
    EXPECT_TRUE(fake.calls().empty());
}

TEST(RecordingAdsSdk, FiresTheRegisteredCallbacks) {
    RecordingAdsSdk fake;
    // fire() returns whether a callback was there to receive the event.
    EXPECT_FALSE(fake.fire(AdKind::RewardedVideo, AdEventKind::RewardEarned)) << "nothing registered yet";

    std::vector<std::string> seen;
    fake.setInitializationCallback(
        [&](bool ok, const AdError& e) { seen.push_back((ok ? "ok " : "failed ") + e.message); });
    fake.setRewardedVideoCallback(
        [&](const AdEvent& e) { seen.push_back("rewarded " + e.name + " " + e.error.message); });
    fake.setBannerCallback([&](const AdEvent& e) { seen.push_back("banner " + e.name); });
    EXPECT_TRUE(fake.fireInitialization(false, {"no network"}));
    // Given only a kind, the fake fills in the name, here AdRewarded. The message is empty, which
    // leaves the trailing space in the expected text.
    EXPECT_TRUE(fake.fire(AdKind::RewardedVideo, AdEventKind::RewardEarned));
    EXPECT_TRUE(fake.fire(AdKind::RewardedVideo, AdEventKind::Error, "timeout"));
    // A complete event is passed on as it stands, so its own name BannerUp arrives.
    EXPECT_TRUE(fake.fire(AdKind::Banner, AdEvent{AdEventKind::Opened, "BannerUp", {}}));
    EXPECT_FALSE(fake.fire(AdKind::Interstitial, AdEventKind::Opened));
    EXPECT_EQ(seen, (std::vector<std::string>{"failed no network", "rewarded AdRewarded ",
                                              "rewarded AdError timeout", "banner BannerUp"}));
}

}  // namespace
}  // namespace croc::platform
