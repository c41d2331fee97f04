// The layout of the level LevelNumber plays (ParkingLevels).
#include "game/parking/parking_levels.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "tests/game/level_world.hpp"
#include "tests/support/scene_builder.hpp"

namespace croc::game::test {
namespace {

namespace s = croc::test::scene;

// Three layouts, the second shown as the scene has it; the label reads "?".
std::string levelsScene() {
    // L2 is the one layout active in the scene, so playing level 1 or 3 has to hide it as well as
    // show another.
    return s::sceneText({
        s::object("Label", {s::component("Text", {{"text", "?"}})}),
        s::object("Levels",
                  {s::component("ParkingLevels",
                                {{"levels", {"Levels/L1", "Levels/L2", "Levels/L3"}}, {"label", "Label"}})},
                  {s::inactive("L1"), s::object("L2"), s::inactive("L3")}),
    });
}

// The stored number is held to 1..3: 0 and -5 play 1, 4 and 99 play 3. A number out of range, such
// as after the last level, still gives a playable layout.
TEST(ParkingLevels, ShowsTheStoredLevelsLayoutAloneAndNamesIt) {
    struct Case {
        int stored;
        int plays;  // the layout shown
    };
    // Inside the range as stored; below it the first, above it the last.
    for (const Case c :
         {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{-5, 1}, Case{4, 3}, Case{99, 3}}) {
        SCOPED_TRACE(c.stored);
        // A new world for each case, since the number has to be stored before the scene is read
        // and the layout chosen.
        auto world = atLevel(c.stored, levelsScene());
        // All three layouts are checked, so a second one left active fails too. The state in the
        // hierarchy is used, which is what decides whether a layout is really present.
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(croc::test::objectAt(*world, "Levels/L" + std::to_string(n)).activeInHierarchy(),
                      n == c.plays)
                << "L" << n;
        // The label gives the number played, not the one stored: for 99 it reads "Level 3".
        EXPECT_EQ(croc::test::componentAt<croc::Text>(*world, "Label").text(),
                  "Level " + std::to_string(c.plays));
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// The label is set, so the empty list is the one thing wrong in this scene. The frame run by
// atLevel adds no second fault.
TEST(ParkingLevels, NoLayoutsIsAFaultOfTheSceneAndACheckProblem) {
    auto world = atLevel(
        1, s::sceneText({s::object("Label", {s::component("Text")}),
                         s::object("Levels", {s::component("ParkingLevels", {{"label", "Label"}})})}));
    EXPECT_EQ(world->log().engineCount(), 1u) << "the empty list faults once, at creation";
    const auto& expectations = world->registry().find<ParkingLevels>()->expectations;
    // Must stop the test if it fails, because the next line reads element 0.
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<ParkingLevels>(*world, "Levels")),
              "levels is empty: no level has a parking spot");
}

// The driving controls, an end screen and two layers that show only while the car is driven.
std::string frameScene(bool controlsOn, bool endOn) {
    // Pause starts shown and GiveUp hidden. Whichever state the driving layers should end in, one
    // of the two has to change, so a component that did nothing would fail each case.
    return s::sceneText({
        s::object("Label", {s::component("Text")}),
        s::layer("Controls", controlsOn),
        s::layer("End", endOn),
        s::layer("Pause", true),
        s::layer("GiveUp", false),
        s::object("Levels",
                  {s::component("ParkingLevels", {{"levels", {"Levels/L1"}},
                                                  {"label", "Label"},
                                                  {"controls", "Controls"},
                                                  {"endScreen", "End"},
                                                  {"drivingOnly", {"Pause", "GiveUp"}}})},
                  {s::object("L1")}),
    });
}

// The driving layers show when the controls are on and the end screen is off. When both are on,
// the end screen wins and the controls are switched off too; this is the one case where
// controlsAfter differs from controlsOn.
TEST(ParkingLevels, ShowsTheDrivingLayersOnlyWhileTheControlsShowAndNoEndScreenDoes) {
    struct Case {
        const char* name;
        bool controlsOn, endOn;
        bool controlsAfter, drivingOnlyAfter;
    };
    for (const Case c : {
             Case{"driving", true, false, true, true},
             Case{"the intro: controls not yet shown", false, false, false, false},
             Case{"parked: the win hid the controls", false, true, false, false},
             Case{"given up: the loss screen over the controls", true, true, false, false},
         }) {
        SCOPED_TRACE(c.name);
        // The single frame of atLevel is enough to bring the layers into line with the scene's
        // first state.
        auto world = atLevel(1, frameScene(c.controlsOn, c.endOn));
        auto on = [&](const char* path) {
            return croc::test::componentAt<croc::UiLayer>(*world, path).enabled();
        };
        EXPECT_EQ(on("Controls"), c.controlsAfter);
        EXPECT_EQ(on("Pause"), c.drivingOnlyAfter);
        EXPECT_EQ(on("GiveUp"), c.drivingOnlyAfter);
        EXPECT_EQ(on("End"), c.endOn) << "the end screen is the game's to show";
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

TEST(ParkingLevels, TheDrivingLayersFollowTheHandOverAndTheEndScreenFrameByFrame) {
    auto world = atLevel(1, frameScene(false, false));
    // The return type is written out because a plain lambda would return the layer by value, and
    // setEnabled has to reach the layer in the world.
    auto layer = [&](const char* path) -> croc::UiLayer& {
        return croc::test::componentAt<croc::UiLayer>(*world, path);
    };
    // The scene has Pause shown, so it was hidden by the first frame. Without this the later check
    // for shown would prove nothing.
    ASSERT_FALSE(layer("Pause").enabled());
    // Switched from outside, with no call to ParkingLevels. It has to notice the change by itself
    // in the next frame.
    layer("Controls").setEnabled(true);  // the intro hands over
    world->frame();
    EXPECT_TRUE(layer("Pause").enabled());
    EXPECT_TRUE(layer("GiveUp").enabled());
    // The controls are still on at this point, so the next frame must hide them along with the two
    // driving layers.
    layer("End").setEnabled(true);  // given up
    world->frame();
    EXPECT_FALSE(layer("Controls").enabled());
    EXPECT_FALSE(layer("Pause").enabled());
    EXPECT_FALSE(layer("GiveUp").enabled());
}

// Pause is listed in drivingOnly, but with neither controls nor an end screen set there is nothing
// to judge driving by. It keeps the hidden state of the scene over two frames, and the unset
// references log no fault.
TEST(ParkingLevels, WithoutControlsOrEndScreenTheInterfaceIsLeftAlone) {
    auto world = atLevel(1, s::sceneText({
                                s::object("Label", {s::component("Text")}),
                                s::layer("Pause", false),
                                s::object("Levels",
                                          {s::component("ParkingLevels", {{"levels", {"Levels/L1"}},
                                                                          {"label", "Label"},
                                                                          {"drivingOnly", {"Pause"}}})},
                                          {s::object("L1")}),
                            }));
    world->frame();
    EXPECT_FALSE(croc::test::componentAt<croc::UiLayer>(*world, "Pause").enabled());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

}  // namespace
}  // namespace croc::game::test
