// The legacy clip player: default clip on enabling, playback speed (backwards
// from the end), clip keys, and clips it does not hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// "Take 001" raises y from 0 to 4 in 2 s, and "spin" turns 360 degrees in 1 s and loops. Jack is
// disabled, so tests can set him up before his default clip starts; Idle is enabled but told not
// to play by itself.
const char* scene = R"({
  "assets": { "animations": {
    "Take 001": { "length": 2, "keys": [ { "time": 0, "position": [0, 0, 0] }, { "time": 2, "position": [0, 4, 0] } ] },
    "spin": { "length": 1, "loop": true, "keys": [ { "time": 0, "rotation": [0, 0, 0] }, { "time": 1, "rotation": [0, 360, 0] } ] } } },
  "objects": [
    { "name": "Jack", "components": [ { "type": "LegacyAnimation", "enabled": false,
        "fields": { "clip": "Take 001", "clips": ["spin"] } } ] },
    { "name": "Idle", "components": [ { "type": "LegacyAnimation", "fields": { "clip": "spin", "playAutomatically": false } } ] }
  ] })";

class LegacyAnimationTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> world = moduleWorld(scene);
    LegacyAnimation& jack = componentOn<LegacyAnimation>(*world, "Jack");
    // At speed 1 "Take 001" climbs 2 units a second, so this height is twice the clip's time.
    float height() const { return jack.object().transform().localPosition().y; }
};

TEST_F(LegacyAnimationTest, AnEnabledPlayerPlaysItsDefaultClip) {
    EXPECT_FALSE(jack.isPlaying());
    world->step(1);
    EXPECT_EQ(height(), 0);
    jack.setEnabled(true);
    EXPECT_TRUE(jack.isPlaying("Take 001"));
    world->step(1);
    EXPECT_NEAR(height(), 2, 0.05);
    // 2.1 s in all, past the clip's 2 s: playing stops, and the object keeps the last key's height
    // of 4 instead of going back.
    world->step(1.1);
    EXPECT_FALSE(jack.isPlaying());
    EXPECT_NEAR(height(), 4, 1e-4);
    EXPECT_FALSE(componentOn<LegacyAnimation>(*world, "Idle").isPlaying());
}

TEST_F(LegacyAnimationTest, PlaybackSpeedScalesAndNegativeRunsBackwardsFromTheEnd) {
    // The speed is set before enabling because the start depends on it: at a negative speed the
    // clip begins at its length, 2 s, not at 0.
    jack.setSpeed("Take 001", -1);
    EXPECT_EQ(jack.speed("Take 001"), -1);
    jack.setEnabled(true);
    EXPECT_FLOAT_EQ(jack.time("Take 001"), 2);
    // Running back from 2 s, 0.5 s leads to clip time 1.5 and height 3. A further 1.6 s passes
    // time 0, where the clip stops at its first key.
    world->step(0.5);
    EXPECT_NEAR(height(), 3, 0.05);
    world->step(1.6);
    EXPECT_FALSE(jack.isPlaying());
    EXPECT_NEAR(height(), 0, 1e-4);

    // At double speed 0.5 s covers 1 s of the clip, hence height 2; 1.05 s covers 2.1 s and ends
    // it.
    jack.setSpeed("Take 001", 2);
    jack.play("Take 001");
    world->step(0.5);
    EXPECT_NEAR(height(), 2, 0.1);
    world->step(0.55);
    EXPECT_FALSE(jack.isPlaying());
}

TEST_F(LegacyAnimationTest, PlayingOneClipStopsTheOthersAndLoopsWrap) {
    jack.setEnabled(true);
    EXPECT_TRUE(jack.play("spin"));
    EXPECT_FALSE(jack.isPlaying("Take 001"));
    // 2.25 s is two full loops and a quarter, so the time wraps to 0.25 and the yaw is 90 degrees.
    // The 0.02 s allowed on the time equals 7.2 degrees at this rate, hence the wide margin on the
    // angle.
    world->step(2.25);
    EXPECT_TRUE(jack.isPlaying("spin"));
    EXPECT_NEAR(jack.time("spin"), 0.25, 0.02);
    EXPECT_NEAR(jack.object().transform().localEulerAngles().y, 90, 6);
}

// Playing an unknown clip returns false and logs it, while setting its speed throws.
TEST_F(LegacyAnimationTest, ClipsItDoesNotHold) {
    EXPECT_FALSE(jack.play("Take 002"));
    EXPECT_TRUE(world->log().contains("LegacyAnimation on 'Jack': no clip 'Take 002' to play"));
    EXPECT_THROW(jack.setSpeed("Take 002", 1), MissingReference);
}

class AnimationClipErrors : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(AnimationClipErrors, NameTheJsonPath) {
    EXPECT_THAT(readIssues(GetParam().first), ElementsAre(GetParam().second));
}

// The lower bound for a key's time is the time of the key before it and the upper bound is the
// clip's length, so 0.2 after 0.5 in a 1 s clip is told 0.5..1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimationClipErrors,
    ::testing::Values(
        std::pair{
            R"({"assets": {"animations": {"a": {"length": 1, "keys": [{"time": 0.5}, {"time": 0.2}]}}}})",
            "level.json: /assets/animations/a/keys/1/time: a key's time must lie in 0.5..1, after the one "
            "before"},
        std::pair{
            R"({"assets": {"animations": {"a": {"length": 1, "keys": [{"time": 0, "position": [0, 0]}]}}}})",
            "level.json: /assets/animations/a/keys/0/position: expected a list of 3 numbers, found a list"},
        std::pair{R"({"assets": {"animations": {"a": {"loop": true}}}})",
                  "level.json: /assets/animations/a: needs \"length\""},
        std::pair{
            R"({"objects": [{"name": "A", "components": [{"type": "LegacyAnimation", "fields": {"clips": "a"}}]}]})",
            "level.json: /objects/0/components/0/fields/clips: expected a list, found a text"}));

}  // namespace
}  // namespace croc::test
