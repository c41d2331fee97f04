// The splash: normal speed at its start, then 3 s of game time later the
// banner and the menu scene at build index 1.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/frontend/ads_script.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::RecordingAdsSdk;

const char* splashScene = R"({ "objects": [
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
  { "name": "Splash", "components": [ { "type": "AdsScript" } ] } ] })";
const char* splashWithoutAds = R"({ "objects": [
  { "name": "Splash", "components": [ { "type": "AdsScript" } ] } ] })";
const char* emptyScene = R"({ "objects": [] })";

struct Splash {
    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
};

// The SDK is swapped in before the first frame, where the ad manager and the splash start.
Splash openSplash(const char* scene = splashScene) {
    Splash s;
    s.world = croc::test::worldWithScenes({{"splash", scene}, {"menu", emptyScene}, {"other", emptyScene}});
    s.sdk = &s.world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
    return s;
}

TEST(AdsScript, LeavesForBuildIndexOneWithTheBanner3sAfterItStarts) {
    Splash s = openSplash();
    s.world->clock().setTimeScale(0.000001f);  // as a frozen scene before it left it
    s.world->frame();
    EXPECT_FLOAT_EQ(s.world->clock().timeScale(), 1.0f);
    s.sdk->clearCalls();
    s.world->step(2.9);
    EXPECT_EQ(s.world->sceneName(), "splash");
    EXPECT_EQ(s.sdk->count("showBanner(top center)"), 0u);
    s.world->step(0.15);
    EXPECT_EQ(s.world->sceneBuildIndex(), 1);
    EXPECT_EQ(s.world->sceneName(), "menu");
    EXPECT_EQ(s.sdk->count("showBanner(top center)"), 1u);
    EXPECT_EQ(s.world->log().engineCount(), 0u);
}

TEST(AdsScript, TheWaitIsGameTime) {
    Splash s = openSplash();
    s.world->frame();
    s.world->clock().setTimeScale(0.5f);
    s.world->step(5.8);
    EXPECT_EQ(s.world->sceneName(), "splash");
    s.world->step(0.3);
    EXPECT_EQ(s.world->sceneName(), "menu");
}

TEST(AdsScript, WithoutAnAdManagerTheLeaveStepFaultsAndTheSplashStays) {
    Splash s = openSplash(splashWithoutAds);
    s.world->step(3.5);
    EXPECT_EQ(s.world->sceneName(), "splash");
    ASSERT_EQ(s.world->log().engineCount(), 1u);
    EXPECT_THAT(s.world->log().entries().back().text, testing::HasSubstr("AdsScript"));
}

}  // namespace
}  // namespace croc::game::test
