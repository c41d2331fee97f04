// The `sdk` script commands and the ad expectations, through ScriptRunner.
#include <gtest/gtest.h>

#include "engine/script/script_runner.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

// Gives each test a world, a script runner on it and the world's simulated SDK. Scripts and direct
// SDK calls thus act on the same state, and the callbacks note full-screen ad events in events.
class SdkCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        world = test::makeWorld();
        runner = std::make_unique<ScriptRunner>(*world, nullptr);
        sdk = world->system<AdsService>()->simulated();
        sdk->setInterstitialCallback(
            [this](const AdEvent& e) { events.push_back("interstitial " + e.name); });
        sdk->setRewardedVideoCallback([this](const AdEvent& e) { events.push_back("rewarded " + e.name); });
    }
    ScriptRunner::Result run(const std::string& script) { return runner->runText(script); }

    std::unique_ptr<World> world;
    std::unique_ptr<ScriptRunner> runner;
    SimulatedAdsSdk* sdk = nullptr;
    std::vector<std::string> events;
};

// Both commands take effect without a frame, and neither needs the SDK to be initialised first.
TEST_F(SdkCommands, ReadyAndMissingSetWhatIsLoadedAtOnce) {
    auto r = run("sdk interstitial ready\nsdk rewarded missing\n");
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(sdk->isInterstitialLoaded());
    EXPECT_FALSE(sdk->isRewardedVideoLoaded());

    sdk->initialize();
    // The wait gives ordinary loading its chance: the rewarded video must stay missing through it,
    // and the interstitial is then taken away again.
    r = run("wait 10\nsdk interstitial missing\n");
    EXPECT_TRUE(r.ok());
    EXPECT_FALSE(sdk->isInterstitialLoaded());
    EXPECT_FALSE(sdk->isRewardedVideoLoaded()) << "a missing video never loads by itself";
}

TEST_F(SdkCommands, FinishEndsTheAdOnShowAndItsEventsArriveNextFrame) {
    sdk->initialize();
    run("sdk rewarded ready");
    sdk->showRewardedVideo();
    auto r =
        run("expect ad showing rewarded\n"
            "frames 1\n"
            "sdk finish\n"
            "expect ad showing none\n");
    // Only the two expect lines count as passed, not the other commands.
    EXPECT_EQ(r.passed, 2);
    EXPECT_TRUE(r.ok());
    // AdOpened came with the script's single frame. The events from finish are still queued,
    // because no frame has followed it.
    EXPECT_EQ(events, std::vector<std::string>{"rewarded AdOpened"});
    run("frames 1");
    EXPECT_EQ(events,
              (std::vector<std::string>{"rewarded AdOpened", "rewarded AdClosed", "rewarded AdRewarded"}));
}

TEST_F(SdkCommands, ExpectationsTellWhatIsOnScreen) {
    // One expectation with its result before and after the ads are shown; the same table is run
    // twice.
    struct Case {
        const char* expectation;
        bool beforeShow;
        bool afterShow;
    };
    const Case cases[] = {
        {"expect ad showing interstitial", false, true}, {"expect ad showing rewarded", false, false},
        {"expect ad showing none", true, false},         {"expect banner shown", false, true},
        {"expect banner hidden", true, false},
    };
    sdk->initialize();
    // Making both ready at once avoids waiting for the load delay, so the two show calls below
    // work immediately.
    run("sdk interstitial ready\nsdk banner ready");
    for (const Case& c : cases)
        EXPECT_EQ(run(c.expectation).ok(), c.beforeShow) << c.expectation << ", before";
    sdk->showInterstitial();
    sdk->showBanner({BannerVertical::Top, BannerHorizontal::Center});
    for (const Case& c : cases)
        EXPECT_EQ(run(c.expectation).ok(), c.afterShow) << c.expectation << ", on show";
}

// These must set error, which marks a script that cannot be carried out, as opposed to an
// expectation that simply proves false.
TEST_F(SdkCommands, MisuseIsAScriptError) {
    const char* scripts[] = {
        "sdk finish",                // nothing on show
        "sdk video ready",           // no such kind
        "sdk interstitial loaded",   // neither ready nor missing
        "sdk",                       // no arguments
        "expect ad interstitial",    // missing "showing"
        "expect ad showing banner",  // a banner is no full-screen ad
        "expect banner up",          // neither shown nor hidden
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        EXPECT_TRUE(run(script).error);
    }
}

TEST_F(SdkCommands, SdkCommandsNeedTheSimulatedSdk) {
    // From here the fixture's sdk pointer no longer names the world's SDK, so the test works
    // through scripts alone.
    world->system<AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
    EXPECT_TRUE(run("sdk interstitial ready").error);
    // The ad expectations read the simulated SDK's state, so they are errors here too, not just
    // the sdk commands.
    EXPECT_TRUE(run("expect banner hidden").error);
}

TEST_F(SdkCommands, BannerRequestedBeforeReadyShowsOnceReady) {
    // Set before initialize, so the wait of 5 cannot load the banner and the request stays open.
    sdk->setAvailable(AdKind::Banner, false);
    sdk->initialize();
    sdk->showBanner({BannerVertical::Top, BannerHorizontal::Center});
    // No frame stands between the ready command and the last expectation: the waiting banner
    // appears at once.
    auto r =
        run("wait 5\n"
            "expect banner hidden\n"
            "sdk banner ready\n"
            "expect banner shown\n");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.passed, 2);
}

}  // namespace
}  // namespace croc::platform
