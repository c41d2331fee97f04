// The level panel's scroll position: the value for each open-level key of the
// chosen environment, the keys written back with their log lines, and the
// repeats that stop after the first second.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/scrollbar.hpp"
#include "game/frontend/scrollbarvalue.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

constexpr float sceneValue = 0.5f;  // where the scene leaves the bar

const char* scene = R"({ "objects": [
  { "name": "Scroll", "components": [ { "type": "Scrollbar", "fields": { "value": 0.5 } },
                                      { "type": "scrollbarvalue" } ] } ] })";

std::unique_ptr<croc::World> open(int env, int lockNumb, int lockNumb1) {
    auto world = croc::test::worldWithScene(scene);
    if (env != 0) world->settings().set(keys::env, env);
    if (lockNumb != 0) world->settings().set(keys::lockNumb, lockNumb);
    if (lockNumb1 != 0) world->settings().set(keys::lockNumb1, lockNumb1);
    return world;
}

float barValue(croc::World& world) {
    return world.findPath("Scroll")->getComponent<croc::Scrollbar>()->value();
}

struct PositionCase {
    int env, lockNumb, lockNumb1;
    float want;
};

class ScrollPosition : public ::testing::TestWithParam<PositionCase> {};

TEST_P(ScrollPosition, FollowsTheOpenLevelKeyOfTheChosenEnvironment) {
    const PositionCase& c = GetParam();
    auto world = open(c.env, c.lockNumb, c.lockNumb1);
    world->frame();  // starts, and the first locks runs at once
    EXPECT_NEAR(barValue(*world), c.want, 1e-6);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, ScrollPosition,
                         ::testing::Values(PositionCase{1, 0, 9, 0.003f}, PositionCase{1, 1, 9, 0.003f},
                                           PositionCase{1, 2, 9, 0.003f}, PositionCase{1, 3, 0, 0.245f},
                                           PositionCase{1, 4, 0, 0.245f}, PositionCase{1, 5, 0, 0.494f},
                                           PositionCase{1, 6, 0, 0.494f}, PositionCase{1, 7, 0, 0.742f},
                                           PositionCase{1, 8, 0, 0.742f}, PositionCase{1, 9, 0, 1.0f},
                                           // 10 and more leave the bar where it is.
                                           PositionCase{1, 10, 0, sceneValue},
                                           PositionCase{1, 12, 0, sceneValue},
                                           // Environment 2 reads lockNumb1 only.
                                           PositionCase{2, 9, 5, 0.494f}, PositionCase{2, 3, 10, sceneValue},
                                           PositionCase{2, 9, 0, 0.003f},
                                           // No environment, or an unknown one: the bar stays.
                                           PositionCase{0, 5, 5, sceneValue},
                                           PositionCase{3, 5, 5, sceneValue}));

TEST(Scrollbarvalue, WritesBothKeysBackAndLogsThemWhenNothingIsStored) {
    auto world = open(0, 0, 0);
    ASSERT_FALSE(world->settings().has(keys::lockNumb));
    world->frame();
    EXPECT_TRUE(world->settings().has(keys::lockNumb));
    EXPECT_TRUE(world->settings().has(keys::lockNumb1));
    EXPECT_EQ(world->settings().get(keys::lockNumb), 0);
    EXPECT_TRUE(world->log().contains("lock     .........0"));
    EXPECT_TRUE(world->log().contains("lock11     .........0"));
    EXPECT_EQ(scrollbarvalue::sc.get(), world->findPath("Scroll")->getComponent<scrollbarvalue>());
}

TEST(Scrollbarvalue, RepeatsEveryHalfSecondDuringTheFirstSecondOnly) {
    auto world = open(1, 3, 7);
    world->frame();
    EXPECT_EQ(world->log().count("lock     .........3"), 1u);
    EXPECT_EQ(world->log().count("lock11     .........7"), 1u);
    // A key that changes within the first second is followed by the next repeat.
    world->settings().set(keys::lockNumb, 5);
    world->step(0.55);
    EXPECT_NEAR(barValue(*world), 0.494f, 1e-6);
    EXPECT_EQ(world->log().count("lock     .........5"), 1u);
    // After the first second nothing moves the bar any more.
    world->step(0.6);
    const std::size_t lines = world->log().entries().size();
    world->settings().set(keys::lockNumb, 9);
    world->step(3.0);
    EXPECT_NEAR(barValue(*world), 0.494f, 1e-6);
    EXPECT_EQ(world->log().entries().size(), lines);
}

}  // namespace
}  // namespace croc::game::test
