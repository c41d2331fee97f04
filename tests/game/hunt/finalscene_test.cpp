// The end scene's navigation: the panel chosen by winsc, the two restarts, the
// next button and the menu button, with the click and sound-setting rules.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include "engine/audio/audio.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/hunt/finalscene.hpp"
#include "game/hunt/pause_quorvin.hpp"
#include "game/state/keys.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::RecordingAdsSdk;
using ::testing::ElementsAre;

// The one scene with an ad component. The end scene lists none, and its objects are looked up by
// path, so the two stay apart.
const char* bootScene = R"({ "objects": [
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] } ] })";
// Both panels start inactive, so whichever is active after loading was switched on by finalscene
// and not by the scene data.
const char* endScene = R"({
  "assets": { "clips": { "click": { "length": 0.2 } } },
  "objects": [
    { "name": "WinPanel", "active": false },
    { "name": "LosePanel", "active": false },
    { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
    { "name": "End", "components": [ { "type": "finalscene",
        "fields": { "button": "Click", "winpanel": "WinPanel", "losepanel": "LosePanel" } } ] } ] })";
const char* emptyScene = R"({ "objects": [] })";

class FinalSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The empty scenes are targets for loads, which lets a test tell by the scene name where
        // an operation led.
        world = croc::test::worldWithScenes({{"boot", bootScene},
                                             {"end", endScene},
                                             {"Game4", emptyScene},
                                             {"PlayScreen1", emptyScene},
                                             {"Loading", emptyScene}});
        // The recorder goes in before the first frame runs. The raw pointer is for reading its
        // calls and does not own it.
        sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
        audio = world->system<croc::Audio>();
        world->frame();
    }
    // Loads the end scene; it starts in the frame after.
    void enterEnd() {
        // A load request is carried out in a later frame, hence the first frame() here, and the
        // second lets finalscene start. Clearing the calls last drops whatever was recorded on the
        // way, so a test can compare the full list with what its own operation did.
        world->loadScene("end");
        world->frame();
        world->frame();
        sdk->clearCalls();
    }
    bool call(const char* op) {
        return world->callOperation(*world->findPath("End")->getComponent<finalscene>(), op);
    }
    bool active(const char* path) { return world->findPath(path)->activeSelf(); }
    int clicks() { return world->findPath("Click")->getComponent<croc::AudioSource>()->playCount(); }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
    croc::Audio* audio = nullptr;
};

TEST_F(FinalSceneTest, AFreshRunShowsTheLosePanel) {
    enterEnd();
    EXPECT_TRUE(active("LosePanel"));
    EXPECT_FALSE(active("WinPanel"));
}

TEST_F(FinalSceneTest, WinscShowsTheWinPanel) {
    // Set before enterEnd(), because that already runs the frame in which the panel is chosen.
    Pause_quorvin::winsc = true;
    enterEnd();
    EXPECT_TRUE(active("WinPanel"));
    EXPECT_FALSE(active("LosePanel"));
}

TEST_F(FinalSceneTest, RestartsRequestTheReloadThenGame4AndTheLastRequestWins) {
    enterEnd();
    // A nearly halted clock, as a pause leaves it. Without it the check for 1 would pass even if
    // Restart left the scale alone.
    world->clock().setTimeScale(0.000001f);
    ASSERT_TRUE(call("Restart"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    world->frame();
    EXPECT_EQ(world->sceneName(), "Game4");
}

TEST_F(FinalSceneTest, Restart1LowersTheLevelKeyByOneAndLoadsGame4) {
    // 5 becomes 4 and 1 becomes 0, so there is no stop at the first level. INT_MIN is the one
    // value that cannot be lowered without overflow.
    for (int level : {5, 1, INT_MIN}) {
        SCOPED_TRACE(level);
        // Each pass ends in Game4, so the end scene has to be entered again before End can be
        // found.
        enterEnd();
        world->settings().set(keys::LevelNumber, level);
        ASSERT_TRUE(call("Restart1"));
        // The lowest key stays where it is instead of wrapping round to the highest.
        EXPECT_EQ(world->settings().get(keys::LevelNumber), level == INT_MIN ? INT_MIN : level - 1);
        world->frame();
        EXPECT_EQ(world->sceneName(), "Game4");
    }
}

TEST_F(FinalSceneTest, NextButtonGoesToPlayScreen1WithTheLevelLayerFlagSet) {
    enterEnd();
    world->clock().setTimeScale(0.000001f);
    ASSERT_FALSE(Canvas_handler::win);  // a new World starts it over
    ASSERT_TRUE(call("NextButton"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_TRUE(Pause_quorvin::levelbool);
    EXPECT_TRUE(Canvas_handler::win);
    EXPECT_EQ(world->settings().get(keys::DestroyBackground), 1);
    world->frame();
    EXPECT_EQ(world->sceneName(), "PlayScreen1");
}

TEST_F(FinalSceneTest, MainMenuGoesToLoadingAndRequestsTheBannerAndAnInterstitial) {
    enterEnd();
    // The recorder's answer to isInterstitialLoaded, which the expected list shows being asked
    // before the interstitial is shown.
    sdk->interstitialLoaded = true;
    world->clock().setTimeScale(0.000001f);
    ASSERT_TRUE(call("MainMenu"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_EQ(world->settings().get(keys::DestroyBackground), 1);
    // Compared before the next frame, so the list holds what MainMenu itself requested, in order,
    // and nothing from the Loading scene.
    EXPECT_THAT(sdk->calls(),
                ElementsAre("showBanner(top center)", "isInterstitialLoaded", "showInterstitial"));
    world->frame();
    EXPECT_EQ(world->sceneName(), "Loading");
}

TEST_F(FinalSceneTest, Time12RestoresNormalSpeed) {
    enterEnd();
    world->clock().setTimeScale(0.000001f);
    ASSERT_TRUE(call("time12"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_FALSE(world->loadRequested());
}

// What an operation does to the master volume: One sets it to 1 whatever the key says,
// OneIfSoundOn does so when SoundOnOff is 0 and otherwise leaves it as it was.
enum class Volume { One, OneIfSoundOn };
struct SoundCase {
    const char* op;
    Volume volume;
    // True when the operation also pauses or resumes audio according to SoundOnOff; false when it
    // leaves the paused state alone.
    bool appliesSoundSetting;
};
const SoundCase soundCases[] = {
    {"Restart", Volume::One, true},
    {"Restart1", Volume::One, true},
    {"NextButton", Volume::OneIfSoundOn, false},
    {"MainMenu", Volume::OneIfSoundOn, false},
};

class FinalSceneSoundRules : public FinalSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(FinalSceneSoundRules, ClickAndSoundSettingFollowSoundOnOff) {
    const int sound = GetParam();
    world->settings().set(keys::SoundOnOff, sound);
    enterEnd();
    for (bool pausedBefore : {false, true}) {
        // The paused state after an operation that applies the setting: 0 resumes, 1 pauses, and
        // another value such as 2 keeps the state from before.
        const bool ruled = sound == 0 ? false : sound == 1 ? true : pausedBefore;
        for (const SoundCase& c : soundCases) {
            SCOPED_TRACE(std::string(c.op) + (pausedBefore ? " paused before" : ""));
            // Set anew for each case, since the operation before it may have changed both the
            // paused state and the volume.
            audio->setPaused(pausedBefore);
            audio->setMasterVolume(0);  // as an end screen leaves it
            int before = clicks();
            // No frame runs between the calls, so the end scene stays loaded although these
            // operations request other scenes.
            ASSERT_TRUE(call(c.op));
            // Counted against the value before, because one audio source serves all the cases. Key
            // 0 is sound on and gives one click; 1 and 2 give none.
            EXPECT_EQ(clicks(), before + (sound == 0 ? 1 : 0));
            EXPECT_FLOAT_EQ(audio->masterVolume(), c.volume == Volume::One || sound == 0 ? 1.0f : 0.0f);
            EXPECT_EQ(audio->paused(), c.appliesSoundSetting ? ruled : pausedBefore);
        }
    }
    EXPECT_EQ(world->log().engineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(SoundOnOff, FinalSceneSoundRules, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace croc::game::test
