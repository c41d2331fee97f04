// The level-2 hint: shown in level 2 of either environment (or when the scene
// sets it), hidden in every other level, its object switched off without an
// environment; and its two buttons.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "game/frontend/instructionscript.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

std::string scene(bool instructtion) {
    return fmt::format(R"({{ "objects": [
  {{ "name": "Hint", "components": [ {{ "type": "instructionscript", "fields": {{
      "a": ["Hint/Piece0", "Hint/Piece1", "Hint/Piece2"], "instructtion": {} }} }} ],
    "children": [ {{ "name": "Piece0" }}, {{ "name": "Piece1" }}, {{ "name": "Piece2" }} ] }} ] }})",
                       instructtion);
}

class HintTest : public ::testing::Test {
  protected:
    void open(int env, int levelNumber, int levelNumber1, bool instructtion = false) {
        world = croc::test::worldWithScene(scene(instructtion));
        world->settings().set(keys::env, env);
        world->settings().set(keys::LevelNumber, levelNumber);
        world->settings().set(keys::LevelNumber1, levelNumber1);
        world->frame();
    }
    bool piece(int i) { return world->findPath(fmt::format("Hint/Piece{}", i))->activeSelf(); }
    bool allPieces(bool shown) { return piece(0) == shown && piece(1) == shown && piece(2) == shown; }
    instructionscript& hint() { return *world->findPath("Hint")->getComponent<instructionscript>(); }

    std::unique_ptr<croc::World> world;
};

struct HintCase {
    int env, levelNumber, levelNumber1;
    bool sceneSet;
    bool wantShown, wantObjectActive;
};

TEST_F(HintTest, ShowsInLevelTwoOfEitherEnvironmentOnly) {
    const HintCase cases[] = {
        {1, 2, 1, false, true, true},   // level 2 of environment 1
        {2, 1, 2, false, true, true},   // level 2 of environment 2
        {1, 3, 2, false, false, true},  // environment 1 reads LevelNumber only
        {2, 2, 3, false, false, true},  // environment 2 reads LevelNumber1 only
        {1, 1, 1, false, false, true},
        {1, 5, 1, true, true, true},     // set in the scene: stays shown
        {0, 2, 2, false, false, false},  // no environment: the object goes off, the pieces too
        {3, 2, 2, false, false, false},
        {0, 2, 2, true, true, false},  // set in the scene: pieces kept, object off
    };
    for (const HintCase& c : cases) {
        SCOPED_TRACE(
            fmt::format("env {} levels {} {} set {}", c.env, c.levelNumber, c.levelNumber1, c.sceneSet));
        open(c.env, c.levelNumber, c.levelNumber1, c.sceneSet);
        EXPECT_TRUE(allPieces(c.wantShown));
        EXPECT_EQ(hint().instructtion, c.wantShown);
        EXPECT_EQ(world->findPath("Hint")->activeSelf(), c.wantObjectActive);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

TEST_F(HintTest, CliHidesTheHintAndCli11ShowsItsFirstTwoPieces) {
    open(1, 2, 1);
    ASSERT_TRUE(world->callOperation(hint(), "cli"));
    EXPECT_TRUE(allPieces(false));
    EXPECT_FALSE(hint().instructtion);
    ASSERT_TRUE(world->callOperation(hint(), "cli11"));
    EXPECT_TRUE(piece(0));
    EXPECT_TRUE(piece(1));
    EXPECT_FALSE(piece(2));
}

}  // namespace
}  // namespace croc::game::test
