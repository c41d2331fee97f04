// The pause menu and the buttons that leave a hunt level: pause and resume,
// restart, next level and main menu, the click sound rule and the sound-setting
// rule over every value of SoundOnOff.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/hunt/pause_quorvin.hpp"
#include "game/state/keys.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::RecordingAdsSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Counts its creations and remembers the level key each creation found.
class LevelProbe : public croc::Behaviour {
  public:
    // The count and the last seen key are static because a reload destroys the probe object, so a
    // member would lose the first creation. The -1 means that no probe has been created yet.
    static inline int creations = 0;
    static inline int levelSeen = -1;
    static void describe(croc::TypeBuilder<LevelProbe>&) {}
    void onCreated() override {
        ++creations;
        levelSeen = settings().get(keys::LevelNumber);
    }
};

const char* bootScene = R"({ "objects": [
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] } ] })";
const char* levelScene = R"({
  "assets": { "clips": { "click": { "length": 0.2 } } },
  "objects": [
    { "name": "PauseCanvas", "components": [ { "type": "UiLayer", "enabled": false } ] },
    { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
    { "name": "Menu", "components": [
        { "type": "Pause_quorvin", "fields": { "pauseCanvas": "PauseCanvas", "button": "Click" } } ] },
    { "name": "Probe", "components": [ { "type": "LevelProbe" } ] } ] })";
const char* emptyScene = R"({ "objects": [] })";

// The whole game, or (without the front end) only the ad manager and the pause menu.
croc::WorldOptions options(bool withFrontEnd) {
    // The probe's statics are shared by every test in the process, so they go back to their
    // starting values before each world is built.
    LevelProbe::creations = 0;
    LevelProbe::levelSeen = -1;
    croc::WorldOptions o;
    // The probe is registered in both setups. The ad manager and the pause menu are added by hand
    // only without the front end, because GameTypes::All already brings them in otherwise.
    o.modules.push_back(croc::typesModule([withFrontEnd](croc::TypeRegistry& r) {
        r.add<LevelProbe>("LevelProbe");
        if (withFrontEnd) return;
        r.add<PelkoAdsTest>("PelkoAdsTest");
        r.add<Pause_quorvin>("Pause_quorvin");
    }));
    return o;
}

// The boot scene's ad manager starts first (over the recording SDK); then the hunt level loads.
class PauseTest : public ::testing::Test {
  protected:
    // Without boot the first scene is empty, so no ad manager exists when the level starts.
    // Without the front end the world knows only the types that options() registers.
    void open(bool withBoot = true, bool withFrontEnd = true) {
        std::vector<std::pair<std::string, std::string>> scenes = {
            {"boot", withBoot ? bootScene : emptyScene},
            {"level", levelScene},
            {"mainmenu", emptyScene},
            {"load", emptyScene}};
        world = croc::test::worldWithScenes(
            scenes, options(withFrontEnd),
            withFrontEnd ? croc::test::GameTypes::All : croc::test::GameTypes::OnlyGiven);
        // The service takes ownership of the recording SDK and hands back a reference, so the raw
        // pointer is usable only while the world keeps that SDK.
        sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
        audio = world->system<croc::Audio>();
        world->frame();
    }
    // Loads the level; its menu starts in the frame after.
    void enterLevel() {
        world->loadScene("level");
        world->frame();
        // The first frame performs the load and the second starts the menu. Clearing between them
        // leaves only the calls made from the menu's start onwards.
        sdk->clearCalls();
        world->frame();
    }
    // The menu, the canvas and the click source are looked up on each use, because a reload
    // replaces these objects and a stored reference would dangle.
    Pause_quorvin& menu() { return *world->findPath("Menu")->getComponent<Pause_quorvin>(); }
    croc::UiLayer& pauseCanvas() { return *world->findPath("PauseCanvas")->getComponent<croc::UiLayer>(); }
    int clicks() { return world->findPath("Click")->getComponent<croc::AudioSource>()->playCount(); }
    // The result is false when the operation ends in a fault, as pause does when there is no ad
    // manager.
    bool call(const char* op) { return world->callOperation(menu(), op); }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
    croc::Audio* audio = nullptr;
};

TEST_F(PauseTest, StartHidesTheBanner) {
    open();
    enterLevel();
    EXPECT_THAT(sdk->calls(), ElementsAre("dismissBanner"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(PauseTest, PauseWithSoundOffFreezesTimeShowsTheMenuAndRequestsAds) {
    open();
    // The value 1 means sound off, so pause must not play the click. With the key left alone, the
    // click would count.
    world->settings().set(keys::SoundOnOff, 1);
    enterLevel();
    // The interstitial is marked as loaded so that the query is followed by a show call. The clear
    // after it drops the dismissBanner made by the menu's start.
    sdk->interstitialLoaded = true;
    sdk->clearCalls();
    ASSERT_TRUE(call("pause"));
    EXPECT_EQ(clicks(), 0);
    EXPECT_TRUE(pauseCanvas().enabled());
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 0.000001f);
    EXPECT_THAT(sdk->calls(),
                ElementsAre("showBanner(top center)", "isInterstitialLoaded", "showInterstitial"));
    // Frozen, not stopped: a second of frames moves game time by about a millionth of it.
    double before = world->clock().time();
    world->step(1.0);
    EXPECT_NEAR(world->clock().time() - before, 0.000001, 1e-7);
}

TEST_F(PauseTest, ResumeWithSoundOnClearsTheAudioPauseClicksClosesTheMenuAndHidesTheBanner) {
    open();
    enterLevel();
    ASSERT_TRUE(call("pause"));
    // The flag is set by hand because pause leaves it alone. SoundOnOff is still 0 here, so Resume
    // has to clear it.
    audio->setPaused(true);
    sdk->clearCalls();
    // With sound on, pause has already clicked once, so the check compares against the count just
    // before Resume rather than against zero.
    int before = clicks();
    ASSERT_TRUE(call("Resume"));
    EXPECT_FALSE(audio->paused());
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_FALSE(pauseCanvas().enabled());
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_THAT(sdk->calls(), ElementsAre("dismissBanner"));
}

TEST_F(PauseTest, RestartReloadsTheLevelAtNormalSpeedWithTheLevelKeyAsItNowStands) {
    open();
    world->settings().set(keys::LevelNumber, 3);
    enterLevel();
    ASSERT_EQ(LevelProbe::creations, 1);
    EXPECT_EQ(LevelProbe::levelSeen, 3);
    ASSERT_TRUE(call("pause"));
    world->settings().set(keys::LevelNumber, 4);  // as a won level 3 leaves it
    ASSERT_TRUE(call("Restart"));
    // Normal speed is back as soon as the operation returns, while the reload itself waits for the
    // next frame.
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    world->frame();
    EXPECT_EQ(world->sceneName(), "level");
    EXPECT_EQ(LevelProbe::creations, 2);
    EXPECT_EQ(LevelProbe::levelSeen, 4);
    // Pause had switched the canvas on. The reload builds it again from the scene, where it is
    // disabled.
    EXPECT_FALSE(pauseCanvas().enabled());
}

TEST_F(PauseTest, NextButtonOpensTheMenuOnItsLevelLayer) {
    open();
    enterLevel();
    ASSERT_TRUE(call("pause"));
    ASSERT_FALSE(Canvas_handler::win);  // a new World starts it over
    ASSERT_TRUE(call("NextButton"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_TRUE(Pause_quorvin::levelbool);
    EXPECT_TRUE(Canvas_handler::win);
    world->frame();
    EXPECT_EQ(world->sceneName(), "mainmenu");
    EXPECT_TRUE(Pause_quorvin::levelbool);  // it outlives the load, for the menu to read
}

TEST_F(PauseTest, NextButtonWorksWithoutTheFrontEndsLayerFlow) {
    // Only the probe, the ad manager and the pause menu are registered here, so NextButton has to
    // work with no front-end object or type to lean on.
    open(/*withBoot=*/true, /*withFrontEnd=*/false);
    enterLevel();
    ASSERT_TRUE(call("NextButton"));
    world->frame();
    EXPECT_EQ(world->sceneName(), "mainmenu");
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(PauseTest, MainMenuMarksTheBackgroundAndLoadsTheLoadingScene) {
    open();
    enterLevel();
    ASSERT_TRUE(call("pause"));
    ASSERT_TRUE(call("MainMenu"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    // The mark is written to the settings, not to a scene object, so it is still there after the
    // level has been unloaded.
    EXPECT_EQ(world->settings().get(keys::DestroyBackground), 1);
    world->frame();
    EXPECT_EQ(world->sceneName(), "load");
}

TEST_F(PauseTest, Time12RestoresNormalSpeedAndTheEmptyButtonsDoNothing) {
    open();
    enterLevel();
    ASSERT_TRUE(call("pause"));
    sdk->clearCalls();
    // These three operations exist and succeed, so the checks below compare against the state that
    // pause left: frozen time, visible canvas, no new ad calls and no pending load.
    for (const char* op : {"pausead", "tim", "Restart1"})
        ASSERT_TRUE(call(op));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 0.000001f);
    EXPECT_TRUE(pauseCanvas().enabled());
    EXPECT_THAT(sdk->calls(), IsEmpty());
    EXPECT_FALSE(world->loadRequested());
    ASSERT_TRUE(call("time12"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
}

TEST_F(PauseTest, WithoutAnAdManagerPauseStillFreezesAndTheAdCallIsContained) {
    open(/*withBoot=*/false);
    enterLevel();  // its start meets the missing ad manager first: one engine line
    EXPECT_EQ(world->log().engineCount(), 1u);
    // The call reports failure, yet the canvas is on and time is frozen. Pause must therefore do
    // both before it reaches the ad manager; moving the ad call first would break this.
    EXPECT_FALSE(call("pause"));
    EXPECT_TRUE(pauseCanvas().enabled());
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 0.000001f);
    // One line comes from the menu's start and the second from this pause.
    EXPECT_EQ(world->log().engineCount(), 2u);
    world->frame();
}

TEST_F(PauseTest, AScriptPausesResumesAndLeavesThroughTheRegisteredNames) {
    open();
    enterLevel();
    croc::ScriptRunner runner(*world, nullptr);
    // Sound is switched off in the script, so the Resume step applies the setting and "expect
    // paused true" holds. The total of 8 counts the expect lines only, not set, press or frames.
    auto result = runner.runText(R"(set SoundOnOff 1
press Pause_quorvin pause
expect timescale 0.000001
expect layer PauseCanvas on
expect field Pause_quorvin.levelbool false
press Pause_quorvin Resume
expect timescale 1
expect layer PauseCanvas off
expect paused true
press Pause_quorvin NextButton
frames 1
expect scene mainmenu
expect field Pause_quorvin.levelbool true
)");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.passed, 8);
}

// The click and sound-setting rules for every operation, over SoundOnOff 0, 1 and 2.
enum class Volume { Unchanged, One, OneIfSoundOn };
// One row per operation: what it does to the master volume, and whether it also applies the
// SoundOnOff rule to the pause flag.
struct SoundCase {
    const char* op;
    Volume volume;
    bool appliesSoundSetting;
};
const SoundCase soundCases[] = {
    {"pause", Volume::Unchanged, false},
    {"Resume", Volume::One, true},
    {"Restart", Volume::One, true},
    {"NextButton", Volume::OneIfSoundOn, false},
    {"MainMenu", Volume::OneIfSoundOn, false},
};

class PauseSoundRules : public PauseTest, public ::testing::WithParamInterface<int> {};

TEST_P(PauseSoundRules, ClickAndSoundSettingFollowSoundOnOff) {
    const int sound = GetParam();
    const bool soundOn = sound == 0;
    open();
    world->settings().set(keys::SoundOnOff, sound);
    // Both starting flags are needed because SoundOnOff 2 must leave the flag as it was; a single
    // starting value could not tell "left alone" from "set to that value".
    for (bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore);
        // The sound-setting rule: 0 clears the master pause flag, 1 sets it, anything else leaves it.
        const bool ruled = sound == 0 ? false : sound == 1 ? true : pausedBefore;

        audio->setPaused(pausedBefore);
        // A volume of 0.25 is one that no rule produces, so finding it afterwards proves that the
        // volume was not touched.
        audio->setMasterVolume(0.25f);
        enterLevel();
        EXPECT_EQ(audio->paused(), ruled) << "start";
        EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f) << "start";

        // No frame runs inside this loop, so the loads requested by Restart, NextButton and
        // MainMenu do not happen yet and the same menu serves all five rows.
        for (const SoundCase& c : soundCases) {
            SCOPED_TRACE(c.op);
            audio->setPaused(pausedBefore);
            audio->setMasterVolume(0.25f);
            int before = clicks();
            ASSERT_TRUE(call(c.op));
            EXPECT_EQ(clicks(), before + (soundOn ? 1 : 0));
            // With SoundOnOff 1, Resume still gives 1.0 because it always sets the volume, while
            // NextButton stays at 0.25 because it sets it only with sound on. Pause stays at 0.25
            // for every setting.
            float volume =
                c.volume == Volume::One || (c.volume == Volume::OneIfSoundOn && soundOn) ? 1.0f : 0.25f;
            EXPECT_FLOAT_EQ(audio->masterVolume(), volume);
            EXPECT_EQ(audio->paused(), c.appliesSoundSetting ? ruled : pausedBefore);
        }
    }
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// The value 2 stands for settings that are neither on nor off: no click, and the pause flag is
// left as it was.
INSTANTIATE_TEST_SUITE_P(SoundOnOff, PauseSoundRules, ::testing::Values(0, 1, 2));

}  // namespace
}  // namespace croc::game::test
