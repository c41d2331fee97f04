// The layout of the level LevelNumber plays (ParkingLevels).
#include "game/parking/parking_levels.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/text.hpp"
#include "tests/game/level_world.hpp"
#include "tests/support/scene_builder.hpp"

namespace croc::game::test {
namespace {

namespace s = croc::test::scene;

// Three layouts, the second shown as the scene has it; the label reads "?".
std::string levelsScene() {
    return s::sceneText({
        s::object("Label", {s::component("Text", {{"text", "?"}})}),
        s::object("Levels",
                  {s::component("ParkingLevels",
                                {{"levels", {"Levels/L1", "Levels/L2", "Levels/L3"}}, {"label", "Label"}})},
                  {s::inactive("L1"), s::object("L2"), s::inactive("L3")}),
    });
}

TEST(ParkingLevels, ShowsTheStoredLevelsLayoutAloneAndNamesIt) {
    struct Case {
        int stored;
        int plays;  // the layout shown
    };
    // Inside the range as stored; below it the first, above it the last.
    for (const Case c :
         {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{0, 1}, Case{-5, 1}, Case{4, 3}, Case{99, 3}}) {
        SCOPED_TRACE(c.stored);
        auto world = atLevel(c.stored, levelsScene());
        for (int n = 1; n <= 3; ++n)
            EXPECT_EQ(croc::test::objectAt(*world, "Levels/L" + std::to_string(n)).activeInHierarchy(),
                      n == c.plays)
                << "L" << n;
        EXPECT_EQ(croc::test::componentAt<croc::Text>(*world, "Label").text(),
                  "Level " + std::to_string(c.plays));
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

TEST(ParkingLevels, NoLayoutsIsAFaultOfTheSceneAndACheckProblem) {
    auto world = atLevel(
        1, s::sceneText({s::object("Label", {s::component("Text")}),
                         s::object("Levels", {s::component("ParkingLevels", {{"label", "Label"}})})}));
    EXPECT_EQ(world->log().engineCount(), 1u) << "the empty list faults once, at creation";
    const auto& expectations = world->registry().find<ParkingLevels>()->expectations;
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<ParkingLevels>(*world, "Levels")),
              "levels is empty: no level has a parking spot");
}

}  // namespace
}  // namespace croc::game::test
