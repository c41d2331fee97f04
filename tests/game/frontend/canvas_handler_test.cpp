// The selection's layer flow (play screen, environment, crocodile and level
// layers), the click sound rule of BusSelect, and the lock on environment 2 with
// its notice; the class-wide flag that the next-level buttons of a level set.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/frontend/lvl.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

// The selection layers of the menu scene, the play screen shown, with one button
// for each step of the way; the level panel has only the button of level 1 here
// (the panel's own tests have the rest).
const char* menuScene = R"({
  "assets": { "clips": { "click": { "length": 0.2 } } },
  "objects": [
    { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
    { "name": "PlayScreen", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Play", "components": [ { "type": "Button", "fields": { "x": 0,
          "onClick": [ { "target": "Canvas", "op": "BusSelect" } ] } } ] } ] },
    { "name": "EnvCanvas", "components": [ { "type": "UiLayer", "enabled": false } ], "children": [
      { "name": "Env1Button", "components": [ { "type": "Button", "fields": { "x": 200,
          "onClick": [ { "target": "Canvas", "op": "env1" } ] } } ] },
      { "name": "Env2Button", "components": [ { "type": "Button", "fields": { "x": 400,
          "onClick": [ { "target": "Canvas", "op": "env2" } ] } } ], "children": [ { "name": "Lock" } ] },
      { "name": "Notice", "active": false } ] },
    { "name": "CrocCanvas", "components": [ { "type": "UiLayer", "enabled": false } ], "children": [
      { "name": "Select", "components": [ { "type": "Button", "fields": { "x": 600,
          "onClick": [ { "target": "Canvas", "op": "crocselect" } ] } } ] } ] },
    { "name": "LevelCanvas", "components": [ { "type": "UiLayer", "enabled": false } ], "children": [
      { "name": "ENV1", "active": false, "children": [
        { "name": "Level1", "components": [ { "type": "Button", "fields": { "x": 800,
            "onClick": [ { "target": "Canvas", "op": "ENV2_Level", "arg": 1 } ] } } ] } ] },
      { "name": "ENV2", "active": false } ] },
    { "name": "Loading", "components": [ { "type": "UiLayer", "enabled": false } ] },
    { "name": "AdsPanel", "active": false },
    { "name": "Lvl1", "components": [ { "type": "Image", "fields": { "y": 400 } } ] },
    { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
    { "name": "Canvas", "components": [
      { "type": "Canvas_handler", "fields": { "button": "Click", "LevelCanvas": "LevelCanvas",
          "playscreen": "PlayScreen", "Envcanvas": "EnvCanvas", "Crocodile": "CrocCanvas",
          "lockbtn": "EnvCanvas/Env2Button/Lock", "ins": "EnvCanvas/Notice" } },
      { "type": "Lvl", "fields": { "loading": "Loading", "button": "Click", "ENV1": "LevelCanvas/ENV1",
          "ENV2": "LevelCanvas/ENV2", "lvl1": "Lvl1", "lvl11": "Lvl1", "adspanel": "AdsPanel" } } ] }
  ] })";

class CanvasHandlerTest : public ::testing::Test {
  protected:
    // Builds the menu with what the test stored; the behaviours start in the first frame.
    void open(const std::vector<std::pair<std::string_view, int>>& stored = {}) {
        // Tests call this repeatedly to get a fresh menu for each table row. Any reference or
        // pointer taken from the earlier World is dead after this line.
        world.reset();  // one World at a time: each resets the class-wide fields
        world = croc::test::worldWithScenes({{"menu", menuScene}, {"gamplay", R"({ "objects": [] })"}});
        // Values go in before the first frame because the start reads some of them; the lock mark,
        // for instance, is set from lockNumb there.
        for (const auto& [key, value] : stored)
            world->settings().set(key, value);
        world->frame();
    }
    // The handler is reached through its class-wide pointer, not by path, so this is valid only
    // after open() has run a frame.
    Canvas_handler& handler() { return *Canvas_handler::busobj; }
    // The result is false when the operation faults, as crocselect does without a level panel, so
    // a test that expects a clean run should assert it.
    bool call(const char* op) { return world->callOperation(handler(), op); }
    // A layer's enabled flag and an object's active flag are separate things. The lock mark reads
    // as active while the EnvCanvas layer above it is still disabled, so a test must ask for the
    // one the code really switches.
    bool layer(const char* path) { return world->findPath(path)->getComponent<croc::UiLayer>()->enabled(); }
    bool active(const char* path) { return world->findPath(path)->activeSelf(); }
    int key(std::string_view k) { return world->settings().get(k); }
    int clicks() { return world->findPath("Click")->getComponent<croc::AudioSource>()->playCount(); }

    std::unique_ptr<croc::World> world;
};

// One row is a path of operations from the freshly opened menu and the layers it must end on.
// Exactly one of the four flags is true in every row, since each step is expected to close the
// layer it leaves.
struct FlowCase {
    std::vector<const char*> ops;
    bool play, env, croc, level;  // which layers are enabled afterwards
};

TEST_F(CanvasHandlerTest, OperationsWalkTheLayers) {
    const FlowCase cases[] = {
        {{"BusSelect"}, false, true, false, false},
        {{"Envselection"}, false, true, false, false},
        {{"Envselection", "Envselectionback"}, true, false, false, false},
        {{"Envselection", "env1"}, false, false, true, false},
        {{"Envselection", "env1", "crocback"}, false, true, false, false},
        {{"Envselection", "env1", "crocselect"}, false, false, false, true},
        {{"Envselection", "env1", "crocselect", "back"}, false, false, true, false},
    };
    for (const FlowCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<std::string>(c.ops.begin(), c.ops.end())));
        // Each row needs its own World: the paths assume that only the play screen is enabled at
        // first, and the row before has moved away from it.
        open();
        for (const char* op : c.ops)
            ASSERT_TRUE(call(op)) << op;
        EXPECT_EQ(layer("PlayScreen"), c.play);
        EXPECT_EQ(layer("EnvCanvas"), c.env);
        EXPECT_EQ(layer("CrocCanvas"), c.croc);
        EXPECT_EQ(layer("LevelCanvas"), c.level);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

TEST_F(CanvasHandlerTest, ChoosingEnvironmentOneAndACrocodileShowsItsLevelPanel) {
    // The stored 3 and 6 differ from the expected 0 and 1, so the checks below prove that
    // crocselect wrote both keys. The level number it resets is LevelNumber1, while choosing
    // environment 2 resets LevelNumber instead.
    open({{keys::Croc, 3}, {keys::LevelNumber1, 6}});
    ASSERT_TRUE(call("env1"));
    EXPECT_EQ(key(keys::env), 1);
    ASSERT_TRUE(call("crocselect"));
    EXPECT_EQ(key(keys::Croc), 0);
    EXPECT_TRUE(active("LevelCanvas/ENV1"));
    EXPECT_FALSE(active("LevelCanvas/ENV2"));
    EXPECT_EQ(key(keys::LevelNumber1), 1);
}

TEST_F(CanvasHandlerTest, BusSelectClicksOnlyWhileSoundIsOn) {
    // Only 0 counts as on. The row with 2 guards against a test for "not 1", which would click
    // there too. The environment layer must open in every row, so the sound setting may silence
    // the step but not stop it.
    for (auto [sound, wantClicks] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 0}}) {
        SCOPED_TRACE(sound);
        open({{keys::SoundOnOff, sound}});
        ASSERT_TRUE(call("BusSelect"));
        EXPECT_EQ(clicks(), wantClicks);
        EXPECT_TRUE(layer("EnvCanvas"));
    }
}

TEST_F(CanvasHandlerTest, LockMarkShowsUntilLevelSixIsOpen) {
    // 5 and 6 sit on either side of the limit, and 12 shows that the rule is "at least 6" and not
    // "exactly 6".
    for (auto [lock, wantMark] :
         {std::pair{0, true}, std::pair{5, true}, std::pair{6, false}, std::pair{12, false}}) {
        SCOPED_TRACE(lock);
        open({{keys::lockNumb, lock}});
        EXPECT_EQ(active("EnvCanvas/Env2Button/Lock"), wantMark);
    }
}

TEST_F(CanvasHandlerTest, ClosedEnvironmentTwoShowsTheNoticeForTwoSecondsAndChoosesNothing) {
    // Environment 1 is stored first so that a press which wrongly chose 2, or cleared the choice,
    // would change the key.
    open({{keys::lockNumb, 5}, {keys::env, 1}});
    ASSERT_TRUE(call("Envselection"));
    ASSERT_TRUE(call("env2"));
    EXPECT_TRUE(active("EnvCanvas/Notice"));
    EXPECT_EQ(key(keys::env), 1);
    EXPECT_TRUE(layer("EnvCanvas"));
    EXPECT_FALSE(layer("CrocCanvas"));
    EXPECT_TRUE(active("EnvCanvas/Env2Button/Lock"));
    // The notice is still up at 1.9 s and gone at 1.9 + 0.15 = 2.05 s, which brackets the two
    // seconds without landing on the limit, where the result would hang on frame rounding.
    world->step(1.9);
    EXPECT_TRUE(active("EnvCanvas/Notice"));
    world->step(0.15);
    EXPECT_FALSE(active("EnvCanvas/Notice"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(CanvasHandlerTest, OpenEnvironmentTwoIsChosenAndHidesTheLockMark) {
    open({{keys::lockNumb, 6}, {keys::LevelNumber, 4}});
    // The mark is already hidden by the start; show it to see the press hide it too.
    world->findPath("EnvCanvas/Env2Button/Lock")->setActive(true);
    ASSERT_TRUE(call("Envselection"));
    ASSERT_TRUE(call("env2"));
    EXPECT_EQ(key(keys::env), 2);
    EXPECT_FALSE(layer("EnvCanvas"));
    EXPECT_TRUE(layer("CrocCanvas"));
    EXPECT_FALSE(active("EnvCanvas/Env2Button/Lock"));
    EXPECT_FALSE(active("EnvCanvas/Notice"));
    ASSERT_TRUE(call("crocselect"));
    EXPECT_TRUE(active("LevelCanvas/ENV2"));
    // The stored 4 has become 1, so the reset comes from this choice and not from a default.
    EXPECT_EQ(key(keys::LevelNumber), 1);
}

TEST_F(CanvasHandlerTest, LockIsReadAtEachPressOfEnvironmentTwo) {
    open({{keys::lockNumb, 5}});
    ASSERT_TRUE(call("env2"));
    EXPECT_EQ(key(keys::env), 0);
    // The lock opens while the menu stays up, with no second open(). The press must therefore read
    // the key itself; a value kept from the start would still refuse.
    world->settings().set(keys::lockNumb, 6);
    ASSERT_TRUE(call("env2"));
    EXPECT_EQ(key(keys::env), 2);
}

TEST_F(CanvasHandlerTest, TheClassWideWinTheLevelsNextButtonsSetStartsClearInEachRun) {
    open();
    EXPECT_FALSE(Canvas_handler::win);
    // The flag belongs to the class and not to an object, so it would outlive the scene. The false
    // read after the second open() depends on the World change clearing it.
    Canvas_handler::win = true;  // as the level's next buttons (Pause_quorvin, finalscene) do
    // A new run starts with the flag clear.
    open();
    EXPECT_FALSE(Canvas_handler::win);
}

TEST_F(CanvasHandlerTest, CrocselectWithoutALevelPanelSwitchesLayersAndFaultsOnce) {
    open();
    // Only the panel's class-wide pointer is cleared, after the start has set it. The layer switch
    // comes before the use of the panel, so both layers have already changed when the fault stops
    // the operation.
    Lvl::l = nullptr;
    EXPECT_FALSE(call("crocselect"));
    EXPECT_TRUE(layer("LevelCanvas"));
    EXPECT_FALSE(layer("CrocCanvas"));
    EXPECT_EQ(world->log().engineCount(), 1u);
}

TEST_F(CanvasHandlerTest, AScriptWalksFromThePlayScreenToTheRequestOfGamplay) {
    open();
    croc::ScriptRunner runner(*world, stderr);
    // The script goes through the buttons, so it also covers their wiring to the operations.
    // Nothing is stored beforehand, hence environment 2 is closed and its first click gives only
    // the notice; the wait of 2.1 s outlasts it. After the level click the scene is still the menu
    // at 1.9 s and has changed at 2.1 s, with the interstitial set as missing at the top.
    auto result = runner.runText(R"(sdk interstitial missing
click PlayScreen/Play
expect layer EnvCanvas on
expect layer PlayScreen off
click EnvCanvas/Env2Button
expect active EnvCanvas/Notice true
expect key env 0
wait 2.1
expect active EnvCanvas/Notice false
click EnvCanvas/Env1Button
expect key env 1
expect layer CrocCanvas on
click CrocCanvas/Select
expect key Croc 0
expect layer LevelCanvas on
expect active LevelCanvas/ENV1 true
expect active LevelCanvas/ENV2 false
expect clickable LevelCanvas/ENV1/Level1 true
click LevelCanvas/ENV1/Level1
expect key LevelNumber 1
expect layer Loading on
expect active AdsPanel true
wait 1.9
expect scene menu
wait 0.2
expect scene gamplay
)");
    EXPECT_TRUE(result.ok()) << result.failed << " failed";
    // Only the "expect" lines count as passed, not clicks, waits or the sdk line. Adding or
    // removing an expectation means changing this 17.
    EXPECT_EQ(result.passed, 17);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

}  // namespace
}  // namespace croc::game::test
