// The level panels: a first run, raising the open-level keys to the level keys
// and opening the buttons reached so far (also past level 10, as the race levels
// can leave it), showing the chosen environment's panel, and the level presses:
// the level key, the loading layer, the ad step once per visit, the ads panel
// when no interstitial is ready, and "gamplay" loading 2 s later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include <fmt/format.h>

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/frontend/lvl.hpp"
#include "game/state/keys.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::AdKind;
using croc::platform::RecordingAdsSdk;
using croc::platform::SimulatedAdsSdk;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int levelButtons = 9;

// One environment's panel, inactive as the scene has it: Level2..Level10 (closed
// buttons bound to `op` with their level number) and Lock2..Lock10.
std::string panel(const char* name, const char* op) {
    std::string children;
    for (int level = 2; level <= 10; ++level) {
        children += fmt::format(
            R"({{ "name": "Level{0}", "components": [ {{ "type": "Button", "fields": {{ "interactable": false,
                 "onClick": [ {{ "target": "Panel", "op": "{1}", "arg": {0} }} ] }} }} ] }},
               {{ "name": "Lock{0}" }},)",
            level, op);
    }
    children.pop_back();
    return fmt::format(R"({{ "name": "{}", "active": false, "children": [ {} ] }})", name, children);
}

std::string list(const char* panelName, const char* prefix) {
    std::string out;
    for (int level = 2; level <= 10; ++level)
        out += fmt::format(R"("{}/{}{}",)", panelName, prefix, level);
    out.pop_back();
    return "[" + out + "]";
}

// The menu scene's level layer. The panel of environment 1 is bound to ENV2_Level
// (it writes LevelNumber, which environment 1 plays) and that of environment 2 to ENV1_Level.
std::string menuScene() {
    return fmt::format(R"({{
  "assets": {{ "clips": {{ "click": {{ "length": 0.2 }} }}, "materials": {{ "grey": {{}} }} }},
  "objects": [
    {{ "name": "Loading", "components": [ {{ "type": "UiLayer", "enabled": false }} ] }},
    {{ "name": "Click", "components": [ {{ "type": "AudioSource", "fields": {{ "clip": "click" }} }} ] }},
    {}, {},
    {{ "name": "Lvl1", "components": [ {{ "type": "Image", "fields": {{ "material": "grey" }} }} ] }},
    {{ "name": "Lvl11", "components": [ {{ "type": "Image", "fields": {{ "material": "grey" }} }} ] }},
    {{ "name": "AdsPanel", "active": false }},
    {{ "name": "Panel", "components": [ {{ "type": "Lvl", "fields": {{
        "loading": "Loading", "btn": {}, "loc": {}, "btn1": {}, "loc1": {}, "button": "Click",
        "ENV1": "ENV1", "ENV2": "ENV2", "lvl1": "Lvl1", "lvl11": "Lvl11", "adspanel": "AdsPanel" }} }} ] }}
  ] }})",
                       panel("ENV1", "ENV2_Level"), panel("ENV2", "ENV1_Level"), list("ENV1", "Level"),
                       list("ENV1", "Lock"), list("ENV2", "Level"), list("ENV2", "Lock"));
}

const char* bootScene = R"({ "objects": [
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] } ] })";
const char* emptyScene = R"({ "objects": [] })";

// The boot scene's ad manager starts first; `enterMenu` then loads the menu
// scene with whatever the test stored, and its panel starts in the next frame.
class LvlTest : public ::testing::Test {
  protected:
    void SetUp() override { open(true); }
    // Over the recording SDK, or the simulated one that the ad manager initialises.
    void open(bool recording) {
        world = croc::test::worldWithScenes(
            {{"boot", bootScene}, {"menu", menuScene()}, {"gamplay", emptyScene}});
        if (recording)
            sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
        world->frame();
    }
    void enterMenu() {
        ASSERT_TRUE(world->loadSceneNow("menu"));
        world->frame();
        if (sdk != nullptr) sdk->clearCalls();
    }
    void store(std::string_view key, int value) { world->settings().set(key, value); }
    int key(std::string_view k) { return world->settings().get(k); }
    Lvl& lvl() { return *Lvl::l; }
    croc::SceneObject& obj(const std::string& path) {
        croc::SceneObject* o = world->findPath(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    bool active(const std::string& path) { return obj(path).activeInHierarchy(); }
    bool activeSelf(const std::string& path) { return obj(path).activeSelf(); }
    // How many of a panel's buttons are open, checking that they are those of levels
    // 2 to N + 1 and that exactly those lost their lock marks.
    int opened(const char* panelName) {
        std::vector<bool> open;
        for (int level = 2; level <= 10; ++level) {
            const std::string button = fmt::format("{}/Level{}", panelName, level);
            open.push_back(obj(button).getComponent<croc::Button>()->interactable());
            EXPECT_NE(open.back(), activeSelf(fmt::format("{}/Lock{}", panelName, level))) << button;
        }
        const int count = static_cast<int>(std::count(open.begin(), open.end(), true));
        for (int k = 0; k < levelButtons; ++k)
            EXPECT_EQ(open[static_cast<std::size_t>(k)], k < count) << k;
        return count;
    }
    bool materialKept(const char* path) {
        return obj(path).getComponent<croc::Image>()->material() != nullptr;
    }
    bool loadingShown() { return obj("Loading").getComponent<croc::UiLayer>()->enabled(); }
    int clicks() { return obj("Click").getComponent<croc::AudioSource>()->playCount(); }
    bool press(const char* op, int level) { return world->callOperation(lvl(), op, level); }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
};

TEST_F(LvlTest, FirstRunOpensOnlyLevelOneAndStoresBothOpenLevelKeysAsOne) {
    enterMenu();
    EXPECT_EQ(key(keys::lockNumb), 1);
    EXPECT_EQ(key(keys::lockNumb1), 1);
    EXPECT_EQ(opened("ENV1"), 0);
    EXPECT_EQ(opened("ENV2"), 0);
    EXPECT_TRUE(materialKept("Lvl1"));
    EXPECT_TRUE(materialKept("Lvl11"));
    // No environment chosen: neither panel shows.
    EXPECT_FALSE(activeSelf("ENV1"));
    EXPECT_FALSE(activeSelf("ENV2"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

struct OpeningCase {
    const char* name;
    int lockNumb, levelNumber, lockNumb1, levelNumber1;
    int wantLock, wantLock1;  // the keys after the start
    int wantOpen, wantOpen1;  // open buttons of each panel, beyond level 1
};

void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << c.name;
}

class LvlOpening : public LvlTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(LvlOpening, RaisesTheOpenLevelKeysAndOpensTheLevelsReached) {
    const OpeningCase& c = GetParam();
    store(keys::env, 1);
    store(keys::lockNumb, c.lockNumb);
    store(keys::LevelNumber, c.levelNumber);
    store(keys::lockNumb1, c.lockNumb1);
    store(keys::LevelNumber1, c.levelNumber1);
    enterMenu();
    EXPECT_EQ(key(keys::lockNumb), c.wantLock);
    EXPECT_EQ(key(keys::lockNumb1), c.wantLock1);
    EXPECT_EQ(opened("ENV1"), c.wantOpen);
    EXPECT_EQ(opened("ENV2"), c.wantOpen1);
    EXPECT_EQ(materialKept("Lvl1"), c.wantLock < 2);
    EXPECT_EQ(materialKept("Lvl11"), c.wantLock1 < 2);
    // Every case runs the whole start without a fault, past level 10 included.
    EXPECT_EQ(world->log().engineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, LvlOpening,
    ::testing::Values(OpeningCase{"WonLevelFourOfEnvironmentOne", 4, 5, 1, 1, 5, 1, 4, 0},
                      OpeningCase{"WonLevelTwoOfEnvironmentTwo", 6, 1, 2, 3, 6, 3, 5, 2},
                      OpeningCase{"KeysNeverGoDown", 7, 3, 5, 1, 7, 5, 6, 4},
                      OpeningCase{"LevelTwoOpensTheFirstButton", 1, 2, 0, 2, 2, 2, 1, 1},
                      OpeningCase{"TenOpensAllNine", 10, 10, 10, 1, 10, 10, 9, 9},
                      OpeningCase{"TwelveFromTheRacesStopsAtTheEndOfTheArrays", 12, 1, 3, 1, 12, 3, 9, 2},
                      OpeningCase{"RaceLevelTwelveInTheLevelKey", 9, 12, 1, 1, 12, 1, 9, 0},
                      OpeningCase{"TheLowestKeyOpensNothing", INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN,
                                  INT_MIN, 0, 0},
                      OpeningCase{"TheHighestKeyOpensAll", INT_MAX, 1, INT_MAX, 1, INT_MAX, INT_MAX, 9, 9}),
    [](const ::testing::TestParamInfo<OpeningCase>& p) { return std::string(p.param.name); });

TEST_F(LvlTest, OpenedButtonsTakeAPressAndClosedOnesRefuseIt) {
    store(keys::env, 1);
    store(keys::lockNumb, 3);
    enterMenu();
    EXPECT_TRUE(obj("ENV1/Level3").getComponent<croc::Button>()->press());
    EXPECT_EQ(key(keys::LevelNumber), 3);
    EXPECT_FALSE(obj("ENV1/Level4").getComponent<croc::Button>()->press());
    EXPECT_EQ(key(keys::LevelNumber), 3);
}

struct PanelCase {
    int env;
    bool env1Shown, env2Shown;
    int levelNumber, levelNumber1;  // after envcall, both stored as 7 before
};

TEST_F(LvlTest, StartAndEnvcallShowThePanelOfTheChosenEnvironment) {
    const PanelCase cases[] = {
        {1, true, false, 7, 1}, {2, false, true, 1, 7}, {0, false, false, 7, 7}, {3, false, false, 7, 7}};
    for (const PanelCase& c : cases) {
        SCOPED_TRACE(c.env);
        store(keys::env, c.env);
        store(keys::LevelNumber, 7);
        store(keys::LevelNumber1, 7);
        enterMenu();
        // The start only activates: the panel of env shows, the other keeps the scene's state.
        EXPECT_EQ(activeSelf("ENV1"), c.env1Shown);
        EXPECT_EQ(activeSelf("ENV2"), c.env2Shown);
        // envcall also hides the other panel and resets the other environment's level key.
        obj("ENV1").setActive(true);
        obj("ENV2").setActive(true);
        ASSERT_TRUE(world->callOperation(lvl(), "envcall"));
        bool known = c.env == 1 || c.env == 2;
        EXPECT_EQ(activeSelf("ENV1"), known ? c.env1Shown : true);
        EXPECT_EQ(activeSelf("ENV2"), known ? c.env2Shown : true);
        EXPECT_EQ(key(keys::LevelNumber), c.levelNumber);
        EXPECT_EQ(key(keys::LevelNumber1), c.levelNumber1);
    }
}

TEST_F(LvlTest, Env1LevelPressWritesItsKeyShowsLoadingAndLoadsGamplayTwoSecondsLater) {
    store(keys::env, 2);
    enterMenu();
    ASSERT_TRUE(world->callOperation(lvl(), "envcall"));
    world->clock().setTimeScale(0.5f);
    sdk->interstitialLoaded = true;
    ASSERT_TRUE(press("ENV1_Level", 4));
    EXPECT_EQ(key(keys::LevelNumber1), 4);
    EXPECT_EQ(key(keys::LevelNumber), 1);  // as envcall left it
    EXPECT_TRUE(loadingShown());
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_EQ(clicks(), 1);
    // This press shows no ad and no ads panel.
    EXPECT_THAT(sdk->calls(), IsEmpty());
    EXPECT_FALSE(activeSelf("AdsPanel"));
    world->step(1.9);
    EXPECT_EQ(world->sceneName(), "menu");
    world->step(0.2);
    EXPECT_EQ(world->sceneName(), "gamplay");
}

TEST_F(LvlTest, Env2LevelPressShowsBannerAndInterstitialOncePerVisit) {
    store(keys::env, 1);
    store(keys::SoundOnOff, 1);
    enterMenu();
    sdk->interstitialLoaded = true;
    ASSERT_TRUE(press("ENV2_Level", 3));
    EXPECT_EQ(key(keys::LevelNumber), 3);
    EXPECT_TRUE(loadingShown());
    EXPECT_EQ(clicks(), 0);  // sound off
    EXPECT_THAT(sdk->calls(),
                ElementsAre("isInterstitialLoaded", "showBanner(top center)", "showInterstitial"));
    EXPECT_FALSE(activeSelf("AdsPanel"));

    // A second press in the same visit writes its level and skips the ad step.
    sdk->clearCalls();
    world->step(1.0);
    ASSERT_TRUE(press("ENV2_Level", 5));
    EXPECT_EQ(key(keys::LevelNumber), 5);
    EXPECT_THAT(sdk->calls(), IsEmpty());
    world->step(1.05);
    EXPECT_EQ(world->sceneName(), "gamplay");

    // The next visit of the menu runs the ad step again.
    enterMenu();
    ASSERT_TRUE(press("ENV2_Level", 2));
    EXPECT_EQ(sdk->count("showInterstitial"), 1u);
}

TEST_F(LvlTest, Env2LevelPressShowsTheAdsPanelWhenNoInterstitialIsReadyAndStillLoads) {
    enterMenu();
    sdk->interstitialLoaded = false;
    ASSERT_TRUE(press("ENV2_Level", 6));
    EXPECT_THAT(sdk->calls(), ElementsAre("isInterstitialLoaded"));
    EXPECT_TRUE(activeSelf("AdsPanel"));
    EXPECT_EQ(clicks(), 1);
    world->step(2.05);
    EXPECT_EQ(world->sceneName(), "gamplay");
    EXPECT_EQ(key(keys::LevelNumber), 6);
}

TEST_F(LvlTest, SceneCheckAsksForNineButtonsAndLockMarksPerEnvironment) {
    enterMenu();
    const croc::TypeInfo* type = world->registry().find("Lvl");
    ASSERT_NE(type, nullptr);
    auto problems = [&] {
        std::vector<std::string> out;
        for (const croc::Expectation& e : type->expectations)
            if (auto problem = e.check(lvl())) out.push_back(*problem);
        return out;
    };
    EXPECT_THAT(problems(), IsEmpty());
    lvl().loc1.items().pop_back();
    lvl().btn.items().pop_back();
    lvl().loc.items().pop_back();
    EXPECT_THAT(problems(), ElementsAre("btn has 8 entries; it holds the buttons of levels 2 to 10",
                                        "loc1 has 8 entries, btn1 has 9; entry j of both is level j + 2"));
}

class LvlSimulatedSdkTest : public LvlTest {
  protected:
    void SetUp() override { open(false); }
};

TEST_F(LvlSimulatedSdkTest, ShowsTheInterstitialWhenReadyAndTheAdsPanelWhenMissing) {
    SimulatedAdsSdk& simulated = *world->system<croc::platform::AdsService>()->simulated();
    ASSERT_TRUE(simulated.initialized());
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        simulated.setAvailable(AdKind::Interstitial, ready);
        enterMenu();
        ASSERT_TRUE(press("ENV2_Level", 2));
        EXPECT_EQ(simulated.showing(AdKind::Interstitial), ready);
        EXPECT_EQ(activeSelf("AdsPanel"), !ready);
        simulated.finish();
        world->step(2.05);
        EXPECT_EQ(world->sceneName(), "gamplay");
    }
}

}  // namespace
}  // namespace croc::game::test
