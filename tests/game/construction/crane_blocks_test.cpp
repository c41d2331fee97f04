// The tower crane's smaller behaviours: box by level parity, box12's second
// collider, the unloading zone's flags, updownsc's switch and the operations
// bound in the scene that do nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/store/settings_store.hpp"
#include "game/construction/blocksc.hpp"
#include "game/construction/box12.hpp"
#include "game/construction/unloadblocks.hpp"
#include "game/construction/updownsc.hpp"
#include "game/state/keys.hpp"
#include "tests/game/level_world.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// ---- box ----

// Both objects start shown, so a level that changes nothing leaves them so.
const char* boxScene = R"({ "objects": [
    { "name": "Pick" }, { "name": "Drop" },
    { "name": "Box", "components": [ { "type": "box", "fields": { "pick": "Pick", "drop": "Drop" } } ] } ] })";

// A fresh world is built for each level because box makes its choice when it starts: the flags are
// read straight after atLevel, with no frame run in between.
TEST(Box, ShowsPickOnOddLevelsAndDropOnEvenOnesFromOneToTwenty) {
    struct Case {
        int level;
        bool pick;
        bool drop;
    };
    // Both ends of the range count: 1 shows Pick and 20 shows Drop. 21 and -1 are odd as well, yet
    // leave both objects shown, so parity is looked at only inside the range.
    const Case cases[] = {{1, true, false},  {2, false, true}, {3, true, false}, {19, true, false},
                          {20, false, true}, {0, true, true},  {21, true, true}, {-1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto world = atLevel(c.level, boxScene);
        EXPECT_EQ(croc::test::objectAt(*world, "Pick").activeSelf(), c.pick);
        EXPECT_EQ(croc::test::objectAt(*world, "Drop").activeSelf(), c.drop);
        // The level is logged for the levels outside the range too, so the line does not depend on
        // anything being switched.
        EXPECT_TRUE(world->log().contains("LevelNumber " + std::to_string(c.level)));
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// ---- box12 ----

const char* box12Scene = R"({ "objects": [
    { "name": "Box", "components": [
        { "type": "box12" },
        { "type": "BoxCollider", "fields": { "isTrigger": true } },
        { "type": "BoxCollider", "enabled": false, "fields": { "isTrigger": true } } ] } ] })";

// The levels that enable the second collider are those leaving 4 or 5 when divided by six: 4 and
// 5, 10 and 11, 16 and 17, 22 and 23. The false cases include their neighbours 3, 6, 12, 18 and
// 24, where a range that is one too wide would show.
TEST(Box12, EnablesTheSecondColliderOnItsLevelsAndColllMakesItSolid) {
    const std::pair<int, bool> cases[] = {{4, true},  {5, true},   {10, true},  {11, true},  {16, true},
                                          {17, true}, {22, true},  {23, true},  {1, false},  {3, false},
                                          {6, false}, {12, false}, {18, false}, {24, false}, {0, false}};
    for (const auto& [level, enabled] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto world = atLevel(level, box12Scene);
        // The list keeps the order of the scene and includes disabled components, so index 1 is
        // the collider that starts disabled. The size is asserted first because the lines below
        // index into it.
        auto colliders = croc::test::objectAt(*world, "Box").getComponents<croc::BoxCollider>();
        ASSERT_EQ(colliders.size(), 2u);
        EXPECT_TRUE(colliders[0]->enabled());
        EXPECT_EQ(colliders[1]->enabled(), enabled);

        auto& b = croc::test::componentAt<box12>(*world, "Box");
        // colll runs at every level in the table, also where the second collider stayed disabled:
        // it clears isTrigger on that collider whatever its enabled state, and leaves the first
        // one a trigger.
        ASSERT_TRUE(world->callOperation(b, "colll"));
        EXPECT_TRUE(colliders[0]->isTrigger);
        EXPECT_FALSE(colliders[1]->isTrigger);
    }
}

TEST(Box12, OneColliderFaultsTheStartAndColllAndTheCheckNamesIt) {
    // Level 4 is one that enables the second collider, so the start has to reach for a collider
    // this object lacks. The fault is logged once and the world stays usable for the calls below.
    auto world = atLevel(4, R"({ "objects": [
        { "name": "Box", "components": [ { "type": "box12" }, { "type": "BoxCollider" } ] } ] })");
    EXPECT_EQ(world->log().engineCount(), 1u);
    auto& b = croc::test::componentAt<box12>(*world, "Box");
    // callOperation returns false when the operation faults, and the fault adds one engine line:
    // one from the start plus one from this call makes 2.
    EXPECT_FALSE(world->callOperation(b, "colll"));
    EXPECT_EQ(world->log().engineCount(), 2u);
    // An expectation's check takes the component and returns the problem as text, or nullopt when
    // there is none. The list is held by reference and belongs to this world's registry, so
    // `world` has to outlive its use below.
    const auto& expectations = world->registry().find<box12>()->expectations;
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(expectations[0].check(b), "its object has 1 box colliders, the second one is the level's");

    // Level 1 does not enable the second collider, but the check still passes: it counts the
    // colliders on the object and takes no account of the level.
    auto good = atLevel(1, box12Scene);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<box12>(*good, "Box")), std::nullopt);
}

// ---- unloadblocks ----

// The zone at the origin; two blocks parked far away.
const char* unloadScene = R"({ "objects": [
    { "name": "After0", "active": false }, { "name": "After1", "active": false },
    { "name": "Zone", "components": [
        { "type": "unloadblocks", "fields": { "cubesafter": ["After0", "After1"] } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } } ] },
    { "name": "B", "tag": "block", "position": [50, 0, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "B1", "tag": "block1", "position": [-50, 0, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "Other", "tag": "river", "position": [0, 50, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] } ] })";

TEST(Unloadblocks, ShowsTheFirstAfterObjectAndResetsTheCounterWhenStarted) {
    // The counter is static and outlives any world. Setting it to 5 first makes the 0 below prove
    // that the start reset it, not that it was never touched.
    unloadblocks::a = 5;
    auto world = atLevel(1, unloadScene);
    EXPECT_TRUE(croc::test::objectAt(*world, "After0").activeSelf());
    EXPECT_FALSE(croc::test::objectAt(*world, "After1").activeSelf());
    EXPECT_EQ(unloadblocks::a, 0);
}

TEST(Unloadblocks, EachFlagFollowsItsOwnTagWhileItStaysInside) {
    auto world = atLevel(1, unloadScene);
    auto& zone = croc::test::componentAt<unloadblocks>(*world, "Zone");
    // Moving an object only changes its position. The zone's flags react when a later frame runs
    // the physics, so each move is followed by at least one frame before anything is read.
    auto move = [&](const char* path, Vec3 where) {
        croc::test::objectAt(*world, path).transform().setPosition(where);
    };

    // An object with a tag the zone does not look for goes in first and stays at the origin to the
    // end, so the later flag changes are also tested with a stranger inside.
    move("Other", {0, 0, 0});
    world->frames(3);
    EXPECT_FALSE(zone.col);
    EXPECT_FALSE(zone.col1);

    move("B", {0, 0, 0});
    world->frame();  // the enter step sets nothing
    EXPECT_FALSE(zone.col);
    // Four frames have now passed with B inside. The first only entered, so the other three give
    // the three log lines expected below.
    world->frames(3);
    EXPECT_TRUE(zone.col);
    EXPECT_FALSE(zone.col1);
    EXPECT_EQ(world->log().count("block"), 3u) << "one line each step it stays";

    // Two frames are the fewest that can set col1: one to enter and one to stay, which is why a
    // single "block1" line is expected. B remains inside, so both flags hold together.
    move("B1", {0.5f, 0, 0});
    world->frames(2);
    EXPECT_TRUE(zone.col);
    EXPECT_TRUE(zone.col1);
    EXPECT_EQ(world->log().count("block1"), 1u);

    // Leaving takes effect within a single frame, unlike entering, which needs a second step
    // before its flag is set.
    move("B", {50, 0, 0});
    world->frame();
    EXPECT_FALSE(zone.col);
    EXPECT_TRUE(zone.col1) << "one leaving clears only its own flag";
    move("B1", {-50, 0, 0});
    world->frame();
    EXPECT_FALSE(zone.col1);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Unloadblocks, TheCheckNamesAnEmptyCubesafterAndMissingBlocksAndTheStartFaults) {
    // Gathers the text of each failed expectation in the order they were registered; the test
    // relies on that order when it reads found[0] and found[1].
    auto problems = [](croc::World& world) {
        std::vector<std::string> found;
        for (const auto& e : world.registry().find<unloadblocks>()->expectations)
            if (auto p = e.check(croc::test::componentAt<unloadblocks>(world, "Zone"))) found.push_back(*p);
        return found;
    };
    EXPECT_TRUE(problems(*atLevel(1, unloadScene)).empty());

    // With no cubesafter there is no entry 0 to show, so the start faults once. The scene has no
    // tagged object either, which gives the second problem.
    auto world =
        atLevel(1, R"({ "objects": [ { "name": "Zone", "components": [ { "type": "unloadblocks" } ] } ] })");
    EXPECT_EQ(world->log().engineCount(), 1u);
    const std::vector<std::string> found = problems(*world);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "cubesafter is empty, entry 0 is shown when started");
    EXPECT_EQ(found[1], "no scene object is tagged \"block\" or \"block1\": the zone never sees a block");
}

// ---- updownsc ----

const char* towerScene = R"({
  "assets": { "controllers": { "tower": { "default": "Idle", "parameters": { "tower": false },
                                          "states": [ { "name": "Idle" } ] } } },
  "objects": [ { "name": "Tower", "components": [
      { "type": "Animator", "fields": { "controller": "tower" } }, { "type": "updownsc" } ] } ] })";

// Each test gets its own world and animator, but up and down are static members of updownsc and
// carry over between tests, so a test that sets them has to clear them again.
class Updownsc : public ::testing::Test {
  protected:
    std::unique_ptr<croc::World> world = atLevel(1, towerScene);
    croc::Animator& animator() const { return croc::test::componentAt<croc::Animator>(*world, "Tower"); }
    bool fall() const {
        return world->callOperation(croc::test::componentAt<updownsc>(*world, "Tower"), "fall");
    }
};

TEST_F(Updownsc, WithBothFlagsClearTheFrameDoesNothingAndFallStopsTheAnimator) {
    // The parameter defaults to false, so it is set to true here: a frame that wrote false with no
    // flag set would then be noticed.
    animator().setBool("tower", true);
    world->frames(3);
    EXPECT_TRUE(animator().enabled());
    EXPECT_TRUE(animator().getBool("tower"));
    EXPECT_EQ(world->log().entries().size(), 0u);
    ASSERT_TRUE(fall());
    EXPECT_FALSE(animator().enabled());
}

TEST_F(Updownsc, EachSetFlagRunsTheAnimatorEveryFrameDownLast) {
    struct Case {
        bool up;
        bool down;
        bool tower;
        bool enabledAfterFall;
    };
    // With both flags set, up writes false to the parameter and down then writes true, so true
    // remains. That is also the only row in which fall leaves the animator running; with one flag
    // set it stops it.
    const Case cases[] = {{true, false, false, false}, {false, true, true, false}, {true, true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("up ") + (c.up ? "set" : "clear") + ", down " + (c.down ? "set" : "clear"));
        world->log().clear();
        // The animator is switched off and the parameter set to the opposite of what is expected,
        // so both checks pass only if the frames really wrote them. The log is cleared so that two
        // frames give exactly two lines per set flag.
        animator().setEnabled(false);
        animator().setBool("tower", !c.tower);
        updownsc::up = c.up;
        updownsc::down = c.down;
        world->frames(2);
        EXPECT_TRUE(animator().enabled());
        EXPECT_EQ(animator().getBool("tower"), c.tower);
        EXPECT_EQ(world->log().count("up is true"), c.up ? 2u : 0u);
        EXPECT_EQ(world->log().count("down is true"), c.down ? 2u : 0u);
        if (c.up && c.down) {
            ASSERT_GE(world->log().entries().size(), 2u);
            EXPECT_EQ(world->log().entries()[0].text, "up is true");
            EXPECT_EQ(world->log().entries()[1].text, "down is true");
        }
        // No frame runs between fall and the check, since a set flag would enable the animator
        // again and hide what fall did.
        ASSERT_TRUE(fall());
        EXPECT_EQ(animator().enabled(), c.enabledAfterFall);
    }
    // The flags are static, so they would otherwise still be set for whichever test runs next.
    updownsc::up = false;
    updownsc::down = false;
}

// ---- operations that do nothing ----

TEST(CraneSceneOperations, TheWinAndCameraOperationsAreBoundAndChangeNothing) {
    // cubesafter has an entry because the start shows entry 0 and would log a fault on an empty
    // list, while this test expects a completely empty log at the end.
    auto world = atLevel(1, R"({ "objects": [
        { "name": "After0", "active": false },
        { "name": "Blocks", "components": [ { "type": "blocksc" } ] },
        { "name": "Zone", "components": [
            { "type": "unloadblocks", "fields": { "cubesafter": ["After0"] } } ] } ] })");
    auto& zone = croc::test::componentAt<unloadblocks>(*world, "Zone");
    ASSERT_TRUE(world->callOperation(croc::test::componentAt<blocksc>(*world, "Blocks"), "win"));
    ASSERT_TRUE(world->callOperation(zone, "camer"));
    ASSERT_TRUE(world->callOperation(zone, "win"));
    EXPECT_FALSE(unloadblocks::winnn);
    EXPECT_FALSE(zone.col);
    EXPECT_EQ(world->log().entries().size(), 0u);
}

}  // namespace
}  // namespace croc::game::test
