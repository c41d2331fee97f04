/*
 * Drives the simulated SDK by hand through a clock the tests advance themselves. Calls change its
 * state at once, but their events wait in a queue until the next update(), so a test acts,
 * advances, then takes what was recorded. Advancing by 0 delivers events without moving time. A
 * loaded full-screen ad is used up when shown, stays up until finish(), and its kind loads again
 * one delay later.
 */
#include "platform/ads/simulated_ads_sdk.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace croc::platform {
namespace {

// An SDK driven by hand, with every callback recording "kind event message".
class SimulatedSdk : public ::testing::Test {
  protected:
    // Passed to the SDK as its load delay, so tests can stop 0.01 s before the boundary and then
    // step onto it.
    static constexpr double delay = 2.0;

    void SetUp() override {
        sdk.setInitializationCallback([this](bool success, const AdError& e) {
            events.push_back(std::string("init ") + (success ? "true" : "false") + " " + e.message);
        });
        sdk.setBannerCallback(recorder("banner"));
        sdk.setInterstitialCallback(recorder("interstitial"));
        sdk.setRewardedVideoCallback(recorder("rewarded"));
        // Tells the SDK the current time before any test begins, so delays are counted from 10 and
        // not from zero.
        sdk.update(now);
    }

    // The kind is captured by value because the callback outlives this call. An empty message
    // leaves a trailing space in the recorded text.
    AdEventCallback recorder(std::string kind) {
        return
            [this, kind](const AdEvent& e) { events.push_back(kind + " " + e.name + " " + e.error.message); };
    }
    void advance(double seconds) {
        now += seconds;
        sdk.update(now);
    }
    // Returns the recorded events and leaves the list empty, so each check sees only what came
    // since the last one.
    std::vector<std::string> take() { return std::exchange(events, {}); }
    // Leaves all three kinds loaded and throws away the initialisation event, so later checks
    // start from an empty list.
    void initializeAndLoad() {
        sdk.initialize();
        advance(delay);
        take();
    }

    SimulatedAdsSdk sdk{delay};
    double now = 10;
    std::vector<std::string> events;
};

TEST_F(SimulatedSdk, AdsLoadOnlyOnceTheDelayAfterInitialisationHasPassed) {
    EXPECT_FALSE(sdk.isInterstitialLoaded());
    // Longer than the delay, yet it does not count, because the delay runs from initialize().
    advance(5);
    EXPECT_FALSE(sdk.isInterstitialLoaded()) << "nothing loads before initialise";

    sdk.initialize();
    advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"init true "});
    // 1.99 s after initialize nothing is loaded; the next 0.01 s completes the 2 s and fills all
    // three kinds.
    advance(delay - 0.01);
    EXPECT_FALSE(sdk.isInterstitialLoaded());
    EXPECT_FALSE(sdk.isRewardedVideoLoaded());
    EXPECT_FALSE(sdk.isLoaded(AdKind::Banner));
    advance(0.01);
    EXPECT_TRUE(sdk.isInterstitialLoaded());
    EXPECT_TRUE(sdk.isRewardedVideoLoaded());
    EXPECT_TRUE(sdk.isLoaded(AdKind::Banner));
    EXPECT_TRUE(take().empty()) << "loading reports no event";
}

TEST_F(SimulatedSdk, RewardedVideoOpensThenClosesAndPaysOnFinish) {
    initializeAndLoad();
    sdk.showRewardedVideo();
    EXPECT_TRUE(sdk.showing(AdKind::RewardedVideo));
    EXPECT_FALSE(sdk.isRewardedVideoLoaded()) << "the shown video is used up";
    EXPECT_TRUE(events.empty()) << "events wait for the next update";
    advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"rewarded AdOpened "});

    advance(30);
    EXPECT_TRUE(sdk.showing(AdKind::RewardedVideo)) << "an ad stays on show until finished";
    // finish() returns true because an ad was on show; the second call below finds none and
    // returns false.
    EXPECT_TRUE(sdk.finish());
    EXPECT_FALSE(sdk.showing());
    advance(0);
    // The close is reported before the reward, so game code sees AdClosed while the reward is
    // still to come.
    EXPECT_EQ(take(), (std::vector<std::string>{"rewarded AdClosed ", "rewarded AdRewarded "}));
    EXPECT_FALSE(sdk.finish()) << "nothing is on show any more";
}

TEST_F(SimulatedSdk, InterstitialClosesWithoutReward) {
    initializeAndLoad();
    sdk.showInterstitial();
    advance(0);
    // The same finish() call as for a video, but for this kind it queues only the close.
    sdk.finish();
    advance(0);
    EXPECT_EQ(take(), (std::vector<std::string>{"interstitial AdOpened ", "interstitial AdClosed "}));
}

TEST_F(SimulatedSdk, TheNextAdOfAKindLoadsTheDelayAfterTheLastClosed) {
    initializeAndLoad();
    sdk.showInterstitial();
    // Traced on the clock: loaded at 12, finished at 17, still empty at 18.99 and loaded again at
    // 19.
    advance(5);
    EXPECT_FALSE(sdk.isInterstitialLoaded()) << "no reload while it is on show";
    sdk.finish();
    advance(delay - 0.01);
    EXPECT_FALSE(sdk.isInterstitialLoaded());
    EXPECT_TRUE(sdk.isRewardedVideoLoaded()) << "the other kinds are untouched";
    advance(0.01);
    EXPECT_TRUE(sdk.isInterstitialLoaded());
}

TEST_F(SimulatedSdk, ShowingWhatIsNotLoadedReportsAnError) {
    struct Case {
        const char* name;
        bool initialise;
        const char* expected;
    };
    const Case cases[] = {
        {"before initialise", false, "interstitial AdError the SDK is not initialised"},
        {"not loaded yet", true, "interstitial AdError no interstitial loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own SDK, since one that has been initialised cannot serve the first
        // case.
        SimulatedAdsSdk fresh(delay);
        std::vector<std::string> seen;
        fresh.setInterstitialCallback([&](const AdEvent& e) {
            seen.push_back("interstitial " + e.name + " " + e.error.message);
            EXPECT_EQ(e.kind, AdEventKind::Error);
        });
        if (c.initialise) fresh.initialize();
        fresh.showInterstitial();
        // Delivers the queued error. No time has passed since initialize, so in the second case
        // the interstitial is not loaded yet.
        fresh.update(0);
        EXPECT_EQ(seen, std::vector<std::string>{c.expected});
        EXPECT_FALSE(fresh.showing());
    }
}

TEST_F(SimulatedSdk, ASecondFullScreenAdWhileOneIsOnShowIsRefused) {
    initializeAndLoad();
    sdk.showInterstitial();
    // Refused because only one full-screen ad may be up. The refusal arrives as an event, and the
    // loaded video is not used up.
    sdk.showRewardedVideo();
    advance(0);
    EXPECT_EQ(take(),
              (std::vector<std::string>{"interstitial AdOpened ", "rewarded AdError another ad is on show"}));
    EXPECT_TRUE(sdk.showing(AdKind::Interstitial));
    EXPECT_TRUE(sdk.isRewardedVideoLoaded()) << "the refused video is still there";
}

TEST_F(SimulatedSdk, BannerAskedForBeforeItLoadedAppearsOnceItHas) {
    sdk.initialize();
    sdk.showBanner({BannerVertical::Top, BannerHorizontal::Center});
    advance(0);
    // Drops the initialisation event, so the final check sees the banner's event alone.
    take();
    EXPECT_FALSE(sdk.bannerShown());
    advance(delay);
    EXPECT_TRUE(sdk.bannerShown());
    EXPECT_EQ(sdk.bannerAlignment(), (BannerAlignment{BannerVertical::Top, BannerHorizontal::Center}));
    advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"banner AdOpened "});
}

TEST_F(SimulatedSdk, BannerShownTwiceOpensOnceAndDismissHidesIt) {
    initializeAndLoad();
    sdk.showBanner({BannerVertical::Top, BannerHorizontal::Center});
    // A second request while the banner is up only changes its place, so AdOpened is not reported
    // again.
    sdk.showBanner({BannerVertical::Bottom, BannerHorizontal::Left});
    EXPECT_TRUE(sdk.bannerShown());
    EXPECT_EQ(sdk.bannerAlignment(), (BannerAlignment{BannerVertical::Bottom, BannerHorizontal::Left}));
    sdk.dismissBanner();
    EXPECT_FALSE(sdk.bannerShown());
    advance(0);
    EXPECT_EQ(take(), (std::vector<std::string>{"banner AdOpened ", "banner AdClosed "}));

    // Dismissing a hidden banner queues no event and also leaves no request open, so two more
    // delays bring nothing back.
    sdk.dismissBanner();
    advance(delay * 2);
    EXPECT_FALSE(sdk.bannerShown()) << "a dismissed banner does not come back by itself";
    EXPECT_TRUE(take().empty());
    sdk.showBanner({});
    EXPECT_TRUE(sdk.bannerShown()) << "the banner stays loaded after a dismiss";
}

TEST_F(SimulatedSdk, MissingKeepsASlotEmptyUntilReady) {
    sdk.setAvailable(AdKind::Interstitial, false);
    sdk.initialize();
    // Three full delays pass: the blocked kind stays empty while the others load as usual.
    advance(delay * 3);
    EXPECT_FALSE(sdk.isInterstitialLoaded());
    EXPECT_TRUE(sdk.isRewardedVideoLoaded());

    sdk.setAvailable(AdKind::Interstitial, true);
    EXPECT_TRUE(sdk.isInterstitialLoaded()) << "ready fills at once";
    sdk.showInterstitial();
    sdk.finish();
    advance(delay);
    EXPECT_TRUE(sdk.isInterstitialLoaded()) << "after ready, reloads run as usual";

    // The banner had loaded by now; this empties its slot, so the request below has to wait.
    sdk.setAvailable(AdKind::Banner, false);
    sdk.showBanner({});
    EXPECT_FALSE(sdk.bannerShown());
    sdk.setAvailable(AdKind::Banner, true);
    EXPECT_TRUE(sdk.bannerShown()) << "a requested banner appears once it is ready";
}

TEST_F(SimulatedSdk, PrivacyFlagsAndBuildConfigurationAreKept) {
    sdk.setUserConsent(true);
    sdk.setAgeRestrictedUser(false);
    sdk.setDoNotSell(true);
    sdk.setBuildConfiguration({.adaptiveBanner = false});
    EXPECT_TRUE(sdk.userConsent());
    EXPECT_FALSE(sdk.ageRestrictedUser());
    EXPECT_TRUE(sdk.doNotSell());
    EXPECT_FALSE(sdk.buildConfiguration().adaptiveBanner);
}

TEST_F(SimulatedSdk, ARegistrationReplacesTheEarlierCallback) {
    initializeAndLoad();
    std::vector<std::string> second;
    sdk.setInterstitialCallback([&](const AdEvent& e) { second.push_back(e.name); });
    sdk.showInterstitial();
    advance(0);
    // The fixture's recorder got nothing, so a kind has one callback and the newer registration
    // displaces the older.
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(second, std::vector<std::string>{"AdOpened"});
}

TEST_F(SimulatedSdk, EventsPostedInsideACallbackWaitForTheNextUpdate) {
    initializeAndLoad();
    sdk.setInterstitialCallback([this](const AdEvent& e) {
        events.push_back("interstitial " + e.name);
        // finish() queues the close while the open is being delivered. If the same update also
        // handed it out, the first take() would hold both events.
        if (e.kind == AdEventKind::Opened) sdk.finish();
    });
    sdk.showInterstitial();
    advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"interstitial AdOpened"});
    advance(0);
    EXPECT_EQ(take(), std::vector<std::string>{"interstitial AdClosed"});
}

TEST_F(SimulatedSdk, AThrowingCallbackIsReportedAndTheOthersStillRun) {
    initializeAndLoad();
    std::vector<std::string> faults;
    // Receives the text of an exception thrown by a callback, which update() catches and does not
    // pass on to its caller.
    sdk.setFaultHandler([&](const std::string& what) { faults.push_back(what); });
    sdk.setBannerCallback([](const AdEvent&) { throw std::runtime_error("no bonus text"); });
    // The banner goes first, so its callback throws before the interstitial's event is delivered,
    // and that event must still arrive in the same update.
    sdk.showBanner({});
    sdk.showInterstitial();
    advance(0);
    EXPECT_EQ(faults, std::vector<std::string>{"no bonus text"});
    EXPECT_EQ(take(), std::vector<std::string>{"interstitial AdOpened "});
}

}  // namespace
}  // namespace croc::platform
