// Leaving the loading scene: 6 s of game time after it starts, the scene with
// build index 1 (the menu) loads, once, at normal speed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/world.hpp"
#include "game/frontend/loadingscene.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::objectAt;

const char* loadScene =
    R"({ "objects": [ { "name": "Loader", "components": [ { "type": "loadingscene" } ] } ] })";
const char* menuScene = R"({ "objects": [ { "name": "MainMenu" } ] })";

std::unique_ptr<croc::World> open(const char* first) {
    auto world = croc::test::worldWithScenes(
        {{"splash", R"({ "objects": [] })"}, {"mainmenu", menuScene}, {"load", loadScene}});
    if (std::string(first) != "splash") world->loadSceneNow(first);
    return world;
}

struct LeaveCase {
    float timeScale;
    double staysFor;  // unscaled seconds still in the loading scene
    double leftBy;    // unscaled seconds by which the menu is in
};

class LoadingsceneLeaves : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(LoadingsceneLeaves, SixSecondsOfGameTimeAfterItStarts) {
    const LeaveCase c = GetParam();
    auto world = open("load");
    world->clock().setTimeScale(c.timeScale);
    world->step(c.staysFor);
    EXPECT_EQ(world->sceneName(), "load");
    world->step(c.leftBy - c.staysFor);
    EXPECT_EQ(world->sceneName(), "mainmenu");
    EXPECT_EQ(world->sceneBuildIndex(), 1);
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, LoadingsceneLeaves,
                         ::testing::Values(LeaveCase{1, 5.9, 6.1}, LeaveCase{0.5f, 11.9, 12.1},
                                           LeaveCase{2, 2.9, 3.1}));

// Even a loader kept across scene loads leaves only once.
TEST(Loadingscene, LeavesExactlyOnce) {
    auto world = open("load");
    world->keepOnLoad(objectAt(*world, "Loader"));
    world->step(6.1);
    ASSERT_EQ(world->sceneName(), "mainmenu");
    ASSERT_NE(world->findPath("Loader"), nullptr);
    world->loadSceneNow("splash");
    world->step(20);
    EXPECT_EQ(world->sceneName(), "splash");
}

TEST(Loadingscene, AtTimeScaleZeroItNeverLeaves) {
    auto world = open("load");
    world->clock().setTimeScale(0);
    world->step(30);
    EXPECT_EQ(world->sceneName(), "load");
}

// The delay counts from the start, not from the scene load: a loader switched on later waits its own 6 s.
TEST(Loadingscene, ALoaderActivatedLaterCountsFromItsOwnStart) {
    auto world = croc::test::worldWithScenes({{"load", R"({ "objects": [ { "name": "Loader", "active": false,
                                       "components": [ { "type": "loadingscene" } ] } ] })"},
                                              {"mainmenu", menuScene}});
    world->step(4);
    objectAt(*world, "Loader").setActive(true);
    world->step(5.9);
    EXPECT_EQ(world->sceneName(), "load");
    world->step(0.2);
    EXPECT_EQ(world->sceneName(), "mainmenu");
}

}  // namespace
}  // namespace croc::game::test
