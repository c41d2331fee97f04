// The main menu: its start over every stored sound value, the sound switch and
// its persistence, the return to the level layer, the quit question, the click
// sound rule, the web pages and the every-frame duties.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <functional>

#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/hunt/pause_quorvin.hpp"
#include "game/state/keys.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::RecordingAdsSdk;
using ::testing::ElementsAre;

// Listed first in open, so it is the scene the world runs before the menu. It holds nothing but
// the ad manager, which therefore gets its start before a menu asks for ads.
const char* bootScene = R"({ "objects": [
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] } ] })";

// Both sound icons start active and the loading and quit layers enabled, so a
// start that leaves them alone can be told from one that sets them.
const char* menuScene = R"({
  "assets": { "clips": { "click": { "length": 0.2 } } },
  "objects": [
    { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
    { "name": "Start", "components": [ { "type": "UiLayer" } ] },
    { "name": "Level", "active": false, "components": [ { "type": "UiLayer" } ] },
    { "name": "Quit", "components": [ { "type": "UiLayer" } ] },
    { "name": "Loading", "components": [ { "type": "UiLayer" } ] },
    { "name": "Crocodile", "components": [ { "type": "UiLayer", "enabled": false } ] },
    { "name": "SoundOn" },
    { "name": "SoundOff" },
    { "name": "Settings", "active": false },
    { "name": "Env", "active": false },
    { "name": "Menu", "components": [ { "type": "Main_Menu", "fields": {
        "StartCanvas": "Start", "LevelCanvas": "Level", "QuitCanvas": "Quit",
        "LoadingCanvas": "Loading", "crocodilecancvas": "Crocodile", "button": "Click",
        "soundon": "SoundOn", "soundoff": "SoundOff", "SettingPanel": "Settings",
        "startcanvas": "Start", "lvlcanvas": "Level", "env": "Env" LINKS } } ] } ] })";

// menuScene is not valid JSON until LINKS, five characters, is replaced. The mark stands right
// after the last field of Main_Menu, so a non-empty `links` must begin with a comma; an empty one
// just removes the mark and leaves the component's own link defaults in force.
std::string menuWith(const std::string& links = "") {
    std::string scene = menuScene;
    scene.replace(scene.find("LINKS"), 5, links);
    return scene;
}

// A null store leaves the settings that WorldOptions comes with; otherwise ownership of the given
// store passes on to the world.
croc::WorldOptions menuOptions(std::unique_ptr<croc::SettingsStore> settings = nullptr) {
    croc::WorldOptions o;
    if (settings) o.settings = std::move(settings);
    return o;
}

// There is no SetUp: each test calls open itself, since the stored keys and flags have to be in
// place before the menu starts. A test may call it repeatedly, each time getting a new world.
// `sdk` and `audio` are plain pointers into the current world; open renews them, and after
// world.reset() they must not be used.
class MenuTest : public ::testing::Test {
  protected:
    // The boot scene's ad manager starts over the recording SDK; `prepare` runs
    // before the menu scene loads; the menu starts in the frame after its load.
    void open(
        const std::function<void()>& prepare = [] {}, const std::string& scene = menuWith(),
        std::unique_ptr<croc::SettingsStore> settings = nullptr) {
        world.reset();  // the old World's end resets the class-wide fields, so it goes first
        world = croc::test::worldWithScenes({{"boot", bootScene}, {"menu", scene}},
                                            menuOptions(std::move(settings)));
        // Set before the first frame, because the ad manager starts in that frame and must find
        // the recording SDK. The service takes ownership; the pointer kept here only reads the
        // calls back.
        sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
        audio = world->system<croc::Audio>();
        world->frame();
        // Runs once the world exists, so a test's lambda can use `world` and `audio`, and after
        // the reset above, so class-wide flags it sets survive until the menu starts.
        prepare();
        // Drops what the boot scene's ad manager asked for, so that the recorded calls are those
        // of the menu alone.
        sdk->clearCalls();
        world->loadScene("menu");
        // Two frames are needed: the first brings the requested scene in, the second runs the
        // menu's start. With one frame the tests would look at a menu that has not started.
        world->frame();
        world->frame();
    }
    void openScene(const std::string& scene) {
        open([] {}, scene);
    }

    // Looked up afresh on every use, since loading the scene again makes a new component. The
    // result is dereferenced unchecked, so a scene with a Menu object must be loaded.
    Main_Menu& menu() { return *world->findPath("Menu")->getComponent<Main_Menu>(); }
    bool call(const char* op) { return world->callOperation(menu(), op); }
    // Reads the component's enabled flag, while active() below reads the object's own flag. The
    // two are independent: a layer can be enabled on an inactive object, and several tests rely on
    // telling them apart.
    bool layer(const char* path) { return world->findPath(path)->getComponent<croc::UiLayer>()->enabled(); }
    void setLayer(const char* path, bool on) {
        world->findPath(path)->getComponent<croc::UiLayer>()->setEnabled(on);
    }
    bool active(const char* path) { return world->findPath(path)->activeSelf(); }
    int clicks() { return world->findPath("Click")->getComponent<croc::AudioSource>()->playCount(); }
    // 0 means sound on and 1 sound off; any other number is neither, and the menu leaves it alone.
    int sound() { return world->settings().get(keys::SoundOnOff); }
    std::vector<std::string> engineLines() {
        std::vector<std::string> out;
        for (const auto& e : world->log().entries())
            if (e.kind == croc::LogKind::Engine) out.push_back(e.text);
        return out;
    }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
    croc::Audio* audio = nullptr;
};

TEST_F(MenuTest, FirstRunStoresSoundOnAndOpensOnTheStartLayer) {
    open([&] {
        audio->setPaused(true);
        audio->setMasterVolume(0.3f);  // as an end screen leaves it
    });
    // The value 0 alone could also be what a missing key reads as, so this checks that the start
    // really stored it.
    EXPECT_TRUE(world->settings().has(keys::SoundOnOff));
    EXPECT_EQ(sound(), 0);
    EXPECT_TRUE(active("SoundOn"));
    EXPECT_FALSE(active("SoundOff"));
    EXPECT_FALSE(audio->paused());
    EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
    EXPECT_TRUE(layer("Start"));
    EXPECT_FALSE(layer("Level"));
    EXPECT_FALSE(layer("Quit"));
    EXPECT_FALSE(layer("Loading"));
    // The banner was asked for when the menu was created; the start asks for nothing more.
    EXPECT_THAT(sdk->calls(), ElementsAre("showBanner(top center)"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// The menu start over each stored value, with the master audio paused or not before it.
TEST_F(MenuTest, StartShowsTheStoredSoundStateAndAnyOtherValueChangesNothing) {
    struct Case {
        int stored;
        bool soundOnShown, soundOffShown;
        bool pausedBefore, pausedAfter;
    };
    // Row three, for example: 1 is stored and the audio is running, so the start hides SoundOn,
    // keeps SoundOff and pauses. For 2 and -1 both icons stay active as the scene has them, and
    // the pause flag keeps its earlier value, whichever it was.
    const Case cases[] = {
        {0, true, false, true, false}, {0, true, false, false, false}, {1, false, true, false, true},
        {1, false, true, true, true},  {2, true, true, false, false},  {2, true, true, true, true},
        {-1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "SoundOnOff " << c.stored << " paused " << c.pausedBefore);
        open([&] {
            world->settings().set(keys::SoundOnOff, c.stored);
            audio->setPaused(c.pausedBefore);
        });
        EXPECT_EQ(sound(), c.stored);
        EXPECT_EQ(active("SoundOn"), c.soundOnShown);
        EXPECT_EQ(active("SoundOff"), c.soundOffShown);
        EXPECT_EQ(audio->paused(), c.pausedAfter);
        EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);
    }
}

TEST_F(MenuTest, TheSoundSwitchAlternatesAndTheIconsAndPauseFollowTheKey) {
    open();
    // The first run stores 0, so three presses give 1, 0, 1. The third shows that the switch still
    // works after a full round.
    const struct {
        int key;
        bool on, off, paused;
    } after[] = {{1, false, true, true}, {0, true, false, false}, {1, false, true, true}};
    for (const auto& a : after) {
        ASSERT_TRUE(call("soud"));
        EXPECT_EQ(sound(), a.key);
        EXPECT_EQ(active("SoundOn"), a.on);
        EXPECT_EQ(active("SoundOff"), a.off);
        EXPECT_EQ(audio->paused(), a.paused);
        EXPECT_FLOAT_EQ(audio->masterVolume(), 1.0f);  // muting is the pause flag alone
    }
    // The switch itself makes no click, not even on the press that turns the sound back on.
    EXPECT_EQ(clicks(), 0);
}

TEST_F(MenuTest, WithTwoStoredTheSoundSwitchWritesAndChangesNothing) {
    open([&] { world->settings().set(keys::SoundOnOff, 2); });
    // Builds a mixed state by hand: the icon for sound on together with paused audio. Either
    // branch of the switch would disturb it, as 0 goes with running audio and 1 with the other
    // icon, so an unchanged state shows that neither ran.
    world->findPath("SoundOff")->setActive(false);
    audio->setPaused(true);
    for (int press = 0; press < 2; ++press) {
        ASSERT_TRUE(call("soud"));
        EXPECT_EQ(sound(), 2);
        EXPECT_TRUE(active("SoundOn"));
        EXPECT_FALSE(active("SoundOff"));
        EXPECT_TRUE(audio->paused());
    }
}

TEST_F(MenuTest, TheSoundSettingOutlivesTheRunThroughTheSettingsFile) {
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("croc_menu_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.json";

    open([] {}, menuWith(), std::make_unique<croc::SettingsStore>(file));
    ASSERT_TRUE(call("soud"));
    EXPECT_EQ(sound(), 1);
    world.reset();  // the run ends; the store writes its file

    // The new store is an argument, so it is constructed before open's own reset runs. That is why
    // the old world is ended explicitly first: its store must have written the file by then. Audio
    // is set to running here so that the pause checked below can come only from the stored 1.
    open([&] { audio->setPaused(false); }, menuWith(), std::make_unique<croc::SettingsStore>(file));
    EXPECT_EQ(sound(), 1);
    EXPECT_FALSE(active("SoundOn"));
    EXPECT_TRUE(active("SoundOff"));
    EXPECT_TRUE(audio->paused());
    ASSERT_TRUE(call("soud"));
    world.reset();

    // The opposite preset to the second run: the audio is paused, so finding it running shows that
    // the start applied the stored 0.
    open([&] { audio->setPaused(true); }, menuWith(), std::make_unique<croc::SettingsStore>(file));
    EXPECT_EQ(sound(), 0);
    EXPECT_TRUE(active("SoundOn"));
    EXPECT_FALSE(audio->paused());
    // The world goes before its directory, because its store writes the file when it ends.
    world.reset();
    std::filesystem::remove_all(dir);
}

TEST_F(MenuTest, LevelboolOpensTheLevelLayerOnceAndLeavesLoadingAndQuitAsTheSceneHasThem) {
    // The flag is class-wide and would be wiped by the reset inside open, so it is set in
    // `prepare`. The menu start takes one of two paths on it: set, it opens the level layer and
    // clears the flag; clear, it opens the start layer and closes the other three.
    open([] { Pause_quorvin::levelbool = true; });
    EXPECT_FALSE(Pause_quorvin::levelbool);
    EXPECT_TRUE(layer("Level"));
    EXPECT_TRUE(active("Level"));
    EXPECT_FALSE(layer("Start"));
    EXPECT_TRUE(layer("Loading"));
    EXPECT_TRUE(layer("Quit"));

    // The next menu start, with the flag now clear, opens the start layer.
    world->loadScene("menu");
    world->frame();
    world->frame();
    EXPECT_TRUE(layer("Start"));
    EXPECT_FALSE(layer("Level"));
    EXPECT_FALSE(active("Level"));
    EXPECT_FALSE(layer("Loading"));
    EXPECT_FALSE(layer("Quit"));
}

TEST_F(MenuTest, QuiteShowsOnlyTheQuitLayerWithAdsAndNoBtnReturnsToTheStartLayer) {
    for (bool levelShown : {false, true}) {
        SCOPED_TRACE(levelShown);
        open();
        setLayer("Level", levelShown);
        setLayer("Loading", true);
        sdk->interstitialLoaded = true;
        sdk->clearCalls();
        ASSERT_TRUE(call("quite"));
        EXPECT_TRUE(layer("Quit"));
        EXPECT_FALSE(layer("Start"));
        EXPECT_FALSE(layer("Level"));
        EXPECT_FALSE(layer("Loading"));
        EXPECT_THAT(sdk->calls(),
                    ElementsAre("showBanner(top center)", "isInterstitialLoaded", "showInterstitial"));
        // quite has just turned this layer off. Turning it on again in one of the two rounds makes
        // NoBtn close it by itself.
        setLayer("Level", levelShown);
        ASSERT_TRUE(call("NoBtn"));
        EXPECT_FALSE(layer("Quit"));
        EXPECT_TRUE(layer("Start"));
        EXPECT_FALSE(layer("Level"));
    }
}

TEST_F(MenuTest, YesBtnQuitsTheApplication) {
    open();
    EXPECT_FALSE(world->system<croc::App>()->quitRequested());
    ASSERT_TRUE(call("YesBtn"));
    EXPECT_TRUE(world->system<croc::App>()->quitRequested());
}

TEST_F(MenuTest, LayerButtonsMoveBetweenTheLayers) {
    open();
    // The menu start leaves the level layer off and its object inactive, so both are switched on
    // by hand to give levelbackBtn something to close.
    world->findPath("Level")->setActive(true);
    setLayer("Level", true);
    ASSERT_TRUE(call("play"));
    EXPECT_FALSE(layer("Start"));
    EXPECT_FALSE(active("Start"));
    ASSERT_TRUE(call("levelbackBtn"));
    EXPECT_FALSE(layer("Level"));
    ASSERT_TRUE(call("TruckbackBtn"));
    // TruckbackBtn enables the layer component only, which can be read although its object is
    // inactive.
    EXPECT_TRUE(layer("Start"));
    EXPECT_FALSE(active("Start"));  // the object stays as `play` left it
    EXPECT_FALSE(layer("Level"));
    ASSERT_TRUE(call("seting"));
    EXPECT_TRUE(active("Settings"));
    ASSERT_TRUE(call("setingback"));
    EXPECT_FALSE(active("Settings"));
}

TEST_F(MenuTest, Func1FollowsTheLastRaceOutcome) {
    const struct {
        int winning;
        bool loading, start;
    } cases[] = {{0, false, true}, {1, false, false}, {2, true, false}};
    // Loading is preset on and Start off, so the row for 2 expects just that preset back. With 0
    // both are flipped, and with 1 only Loading changes, leaving neither layer on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.winning);
        open();
        world->settings().set(keys::winning, c.winning);
        setLayer("Loading", true);
        setLayer("Start", false);
        ASSERT_TRUE(call("func1"));
        EXPECT_EQ(layer("Loading"), c.loading);
        EXPECT_EQ(layer("Start"), c.start);
    }
}

// Which operations play the click, for sound on (0), off (1) and an unknown value (2).
TEST_F(MenuTest, OnlyTheClickingButtonsClickAndOnlyWhileSoundIsOn) {
    const struct {
        const char* op;
        bool clicks;
    } ops[] = {{"play", true},     {"TruckbackBtn", true}, {"levelbackBtn", true}, {"NoBtn", true},
               {"Rate", true},     {"MoreGames", true},    {"YesBtn", true},       {"quite", false},
               {"privacy", false}, {"seting", false},      {"setingback", false},  {"func1", false}};
    for (int stored : {0, 1, 2}) {
        for (const auto& o : ops) {
            SCOPED_TRACE(testing::Message() << o.op << " with SoundOnOff " << stored);
            // A fresh world for each of the 36 pairs of value and operation, so that no operation
            // sees the layers or flags another one left.
            open([&] { world->settings().set(keys::SoundOnOff, stored); });
            audio->setPaused(false);  // a paused master audio would not silence the count
            int before = clicks();
            ASSERT_TRUE(call(o.op));
            // For example, play adds one click with 0 stored and none with 1 or 2; quite adds none
            // with any of them.
            EXPECT_EQ(clicks(), before + (o.clicks && stored == 0 ? 1 : 0));
        }
    }
}

TEST_F(MenuTest, ThePagesOpenTheDefaultLinksThroughTheSafeOpener) {
    open();
    ASSERT_TRUE(call("Rate"));
    ASSERT_TRUE(call("MoreGames"));
    ASSERT_TRUE(call("privacy"));
    // Built outside any world, just to read the default links from its fields.
    Main_Menu defaults;
    // The list must match exactly and in order, so it also shows that the menu start logged no
    // engine line before the three pages.
    EXPECT_THAT(engineLines(), ElementsAre("open url: " + defaults.storeUrl, "open url: " + defaults.makerUrl,
                                           "open url: " + defaults.privacyUrl));
    for (const std::string* url : {&defaults.storeUrl, &defaults.makerUrl, &defaults.privacyUrl})
        EXPECT_FALSE(croc::urlProblem(*url).has_value()) << *url;
}

TEST_F(MenuTest, ThePagesComeFromTheSceneAndOnlyWebLinksOpen) {
    // The raw string needs its own delimiter: the script link ends in a parenthesis followed by a
    // quote, which would close a plain raw string early.
    openScene(menuWith(R"json(, "storeUrl": "https://shop.test/croc", "makerUrl": "file:///etc/passwd",
                      "privacyUrl": "javascript:alert(1)")json"));
    ASSERT_TRUE(call("Rate"));
    ASSERT_TRUE(call("MoreGames"));
    ASSERT_TRUE(call("privacy"));
    std::vector<std::string> lines = engineLines();
    // Stops the test here if a line is missing, since the checks below index the vector.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "open url: https://shop.test/croc");
    EXPECT_THAT(lines[1], testing::StartsWith("open url refused"));
    EXPECT_THAT(lines[2], testing::StartsWith("open url refused"));
}

// Without a click sound the operation stops where it clicks: MoreGames has
// opened its page by then, Rate has not.
TEST_F(MenuTest, MoreGamesOpensThePageBeforeTheClickAndRateAfter) {
    std::string scene = menuWith();
    // Cuts out the whole field, 18 characters with its comma, so the remaining JSON stays valid
    // and the menu has no click source.
    scene.replace(scene.find(R"("button": "Click",)"), 18, "");
    openScene(scene);
    EXPECT_FALSE(call("Rate"));
    EXPECT_FALSE(world->log().contains("open url: " + menu().storeUrl));
    EXPECT_FALSE(call("MoreGames"));
    EXPECT_TRUE(world->log().contains("open url: " + menu().makerUrl));
}

TEST_F(MenuTest, EveryFrameShowsEnvWhileTheCrocodileLayerIsOnAndCountsTime) {
    open();
    // The counter is class-wide and has already run during the frames inside open, so it is set to
    // zero before measuring.
    Main_Menu::intime = 0;
    world->frames(3);
    EXPECT_FALSE(active("Env"));
    EXPECT_NEAR(Main_Menu::intime, 3.0 / 60.0, 1e-5);
    setLayer("Crocodile", true);
    world->frame();
    EXPECT_TRUE(active("Env"));
    setLayer("Crocodile", false);
    world->frame();
    EXPECT_TRUE(active("Env"));  // never hidden again by the menu

    // Game time: a slowed clock slows the count.
    world->clock().setTimeScale(0.5f);
    float before = Main_Menu::intime;
    world->frames(6);
    // Six frames of 1/60 s at half speed make 6 / 60 * 0.5 = 0.05 s.
    EXPECT_NEAR(Main_Menu::intime - before, 0.05, 1e-5);
}

TEST_F(MenuTest, WinqKeepsTheLevelLayersObjectActiveAndTheStartClearsIt) {
    // The start clears the flag before the every-frame step can act on it, so the level object is
    // still inactive after open.
    open([] { Main_Menu::winq = true; });
    EXPECT_FALSE(Main_Menu::winq);
    EXPECT_FALSE(active("Level"));
    Main_Menu::winq = true;
    world->frame();
    EXPECT_TRUE(active("Level"));
    // Hiding the object by hand shows that the flag is not used up by one frame: while it stays
    // set, the next frame activates the object again.
    world->findPath("Level")->setActive(false);
    world->frame();
    EXPECT_TRUE(active("Level"));
}

TEST_F(MenuTest, AScriptReachesTheMenuByItsRegisteredNames) {
    open();
    croc::ScriptRunner runner(*world, nullptr);
    // A layer can be named through the menu's field, as Main_Menu.StartCanvas, or by its object,
    // as Quit.
    auto result = runner.runText(R"(expect key SoundOnOff 0
expect layer Main_Menu.StartCanvas on
press Main_Menu soud
expect key SoundOnOff 1
expect paused true
expect active SoundOff true
press Main_Menu quite
expect layer Quit on
expect layer Start off
press Main_Menu NoBtn
expect layer Start on
expect field Main_Menu.winq false
)");
    EXPECT_TRUE(result.ok());
    // Counts the nine expect lines; the three press lines are not part of it. A line added to the
    // script has to be matched here.
    EXPECT_EQ(result.passed, 9);
}

}  // namespace
}  // namespace croc::game::test
