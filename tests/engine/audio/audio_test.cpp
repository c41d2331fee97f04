// Audio sources and the global audio: one-shot clips end on unscaled time,
// loops go on, the master pause freezes without stopping, the volume clamps.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// Three sources cover the states the tests need: a one-shot that starts silent, a loop that plays
// from creation, and a source whose object starts inactive. The clips last 0.3 and 0.5 seconds,
// and the steps in the tests are picked to land clearly before or after those ends.
const char* scene = R"({
  "assets": { "clips": { "click": { "length": 0.3 }, "music": { "length": 0.5 } } },
  "objects": [
    { "name": "Button", "components": [ { "type": "AudioSource", "fields": { "clip": "click", "ignoreMasterVolume": true } } ] },
    { "name": "Music", "components": [
        { "type": "AudioSource", "fields": { "clip": "music", "loop": true, "playOnCreate": true, "volume": 0.5 } } ] },
    { "name": "Hidden", "active": false, "components": [
        { "type": "AudioSource", "fields": { "clip": "click", "playOnCreate": true } } ] }
  ] })";

// Each test gets a freshly built world. The members initialise in the order they are declared, so
// world must stay first: the references below it point into that world.
class AudioTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> world = moduleWorld(scene);
    AudioSource& click = componentOn<AudioSource>(*world, "Button");
    AudioSource& music = componentOn<AudioSource>(*world, "Music");
    Audio& audio = *world->system<Audio>();
};

TEST_F(AudioTest, SceneFieldsAreRead) {
    ASSERT_TRUE(click.clip);
    EXPECT_EQ(click.clip->name, "click");
    // The right side is the float 0.3 widened to double, about 0.300000012, so the length must
    // have been read as a float. A length read as the double 0.3 would fail.
    EXPECT_DOUBLE_EQ(click.clip->length, 0.3f);
    EXPECT_TRUE(music.loop);
    EXPECT_FLOAT_EQ(music.volume, 0.5f);
    EXPECT_TRUE(click.ignoreMasterVolume);
    EXPECT_FALSE(music.ignoreMasterVolume);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// At master 0.25 the music is heard at 0.5 * 0.25 = 0.125, while the click stays at 1 even when
// the master is 0. The click's scene entry sets no volume, so this also pins its default of 1.
TEST_F(AudioTest, OnlyASourceThatIgnoresTheMasterVolumeIsHeardOverIt) {
    for (const float master : {1.0f, 0.25f, 0.0f}) {
        EXPECT_FLOAT_EQ(music.heardVolume(master), 0.5f * master) << master;
        EXPECT_FLOAT_EQ(click.heardVolume(master), 1.0f) << master;
    }
}

TEST_F(AudioTest, PlayAndStop) {
    EXPECT_FALSE(click.isPlaying());
    click.play();
    EXPECT_TRUE(click.isPlaying());
    world->frame();
    EXPECT_TRUE(click.isPlaying());
    click.stop();
    EXPECT_FALSE(click.isPlaying());
    click.play();
    // The count is of starts, and neither stop() nor the second play() resets it.
    EXPECT_EQ(click.playCount(), 2);
}

// The music plays without any call from the test. The hidden source has playOnCreate too, but its
// start waits for the object to become active and then happens inside setActive, with no frame
// needed.
TEST_F(AudioTest, PlayOnCreatePlaysOnceTheObjectIsLive) {
    EXPECT_TRUE(music.isPlaying());
    auto& hidden = componentOn<AudioSource>(*world, "Hidden");
    EXPECT_FALSE(hidden.isPlaying());
    hidden.object().setActive(true);
    EXPECT_TRUE(hidden.isPlaying());
}

TEST_F(AudioTest, DisabledOrInactiveSourcesNeitherPlayNorKeepPlaying) {
    click.play();
    click.object().setActive(false);
    EXPECT_FALSE(click.isPlaying());
    click.play();
    EXPECT_FALSE(click.isPlaying());
    // With the object active again, the disabled component is the one thing left that can refuse
    // the next play().
    click.object().setActive(true);
    click.setEnabled(false);
    click.play();
    EXPECT_FALSE(click.isPlaying());
}

// AudioTest is already a gtest Test, so only the parameter interface is added; TestWithParam would
// bring in the Test base a second time.
class OneShotAtTimeScale : public AudioTest, public ::testing::WithParamInterface<float> {};

// After 0.25 of the clip's 0.3 seconds it still plays, and after 0.35 it has ended, whatever the
// time scale.
TEST_P(OneShotAtTimeScale, StopsAfterItsLengthOfUnscaledTime) {
    world->clock().setTimeScale(GetParam());
    click.play();
    world->step(0.25);
    EXPECT_TRUE(click.isPlaying());
    world->step(0.1);
    EXPECT_FALSE(click.isPlaying());
}

// Scaled time would show up at each value but 1: at 3 the first step would count as 0.75 seconds
// and end the clip early, and at 0 or 0.000001 it would still be playing after both steps.
INSTANTIATE_TEST_SUITE_P(Scales, OneShotAtTimeScale, ::testing::Values(1.0f, 0.000001f, 0.0f, 3.0f));

// However a one-shot came to be silent (it ended, was stopped, its object went off
// and on), playing it again runs its whole length on frame time again.
TEST_F(AudioTest, AOneShotPlayedAgainRunsItsLengthAgain) {
    // Plays from silence and checks both sides of the 0.3 second end, at 0.25 and 0.35. The time()
    // check shows the position began at zero again instead of going on from the last run.
    auto runsItsLength = [&](const char* after) {
        click.play();
        world->step(0.25);
        EXPECT_TRUE(click.isPlaying()) << after;
        EXPECT_NEAR(click.time(), 0.25, 0.02) << after;
        world->step(0.1);
        EXPECT_FALSE(click.isPlaying()) << after;
    };
    runsItsLength("the first time");
    // The pause is longer than the whole clip, so a start time left over from the first run would
    // end the second one at once.
    world->step(0.5);
    runsItsLength("it ended a while ago");
    click.play();
    world->frame();
    // No frame runs between this stop and the play() inside the helper, so the restart cannot
    // depend on a frame having seen the silence.
    click.stop();
    runsItsLength("it was stopped in the same frame");
    click.play();
    world->frame();
    click.stop();
    // If this silence counted towards the next run, 0.2 + 0.25 = 0.45 would already be past the
    // clip's end at the first check.
    world->step(0.2);
    runsItsLength("it was stopped a while ago");
    click.object().setActive(false);
    world->frame();
    click.object().setActive(true);
    runsItsLength("its object went off and on");
}

TEST_F(AudioTest, LoopKeepsPlayingAndWraps) {
    // The music has run since the scene was built: 2.1 seconds are four whole loops of 0.5 with
    // 0.1 left over.
    world->step(2.1);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_LT(music.time(), 0.5);
    EXPECT_NEAR(music.time(), 0.1, 0.02);
}

TEST_F(AudioTest, MasterPauseFreezesWithoutStopping) {
    click.play();
    world->step(0.2);
    audio.setPaused(true);
    // Far longer than the clip, so a pause that only muted the sound would let it run out here.
    world->step(5);
    EXPECT_TRUE(click.isPlaying());
    EXPECT_NEAR(click.time(), 0.2, 0.02);
    // A source started while paused is playing, and waits.
    auto& hidden = componentOn<AudioSource>(*world, "Hidden");
    hidden.object().setActive(true);
    world->step(1);
    EXPECT_TRUE(hidden.isPlaying());
    // Compared exactly, because a source started under the pause must not advance at all.
    EXPECT_EQ(hidden.time(), 0);

    audio.setPaused(false);
    // The click goes on from 0.2 to 0.25 and still plays; the next step takes it to 0.35 and ends
    // it. The hidden source began to move only now, so it is at 0.15 of its 0.3 seconds.
    world->step(0.05);
    EXPECT_TRUE(click.isPlaying());
    world->step(0.1);
    EXPECT_FALSE(click.isPlaying());
    EXPECT_TRUE(hidden.isPlaying());
}

struct VolumeCase {
    float set;
    float expected;
};

// Stands apart from AudioTest because it needs no scene: each case makes its own world and starts
// from the default volume of 1.
class MasterVolume : public ::testing::TestWithParam<VolumeCase> {};

TEST_P(MasterVolume, IsClampedTo0To1) {
    auto world = makeWorld(moduleOptions());
    Audio& audio = *world->system<Audio>();
    EXPECT_EQ(audio.masterVolume(), 1);
    audio.setMasterVolume(GetParam().set);
    EXPECT_EQ(audio.masterVolume(), GetParam().expected);
}

// Values inside the range pass unchanged, and those outside land on the nearer end. NaN needs its
// own case because every ordering comparison with it is false, so a plain clamp can let it
// through; here it must become 0.
INSTANTIATE_TEST_SUITE_P(Cases, MasterVolume,
                         ::testing::Values(VolumeCase{0.25f, 0.25f}, VolumeCase{0, 0}, VolumeCase{1, 1},
                                           VolumeCase{-0.5f, 0}, VolumeCase{7, 1},
                                           VolumeCase{std::numeric_limits<float>::quiet_NaN(), 0}));

// The first four expectations hold, since a paused loop still counts as playing and the button was
// never started. The last two contradict the state set above, and both are counted, so a failed
// line does not end the script.
TEST_F(AudioTest, ScriptExpectations) {
    audio.setMasterVolume(0);
    audio.setPaused(true);
    auto result = runScript(*world,
                            "expect volume 0\nexpect paused true\nexpect playing Music true\n"
                            "expect playing Button false\nexpect volume 1\nexpect paused false\n");
    EXPECT_EQ(result.passed, 4);
    EXPECT_EQ(result.failed, 2);
    // A path that names no object makes the script fail, even though nothing there could be
    // playing.
    EXPECT_FALSE(runScript(*world, "expect playing Hidden/Nothing true\n").ok());
}

TEST_F(AudioTest, AGlobalAudioStateOutlivesSceneLoads) {
    audio.setPaused(true);
    audio.setMasterVolume(0.3f);
    ASSERT_TRUE(world->loadSceneNow("main"));
    EXPECT_TRUE(world->system<Audio>()->paused());
    EXPECT_FLOAT_EQ(world->system<Audio>()->masterVolume(), 0.3f);
    // Looked up anew because the fixture's music reference was taken from the scene before the
    // load. The new source starts through playOnCreate and counts as playing although the audio is
    // still paused.
    EXPECT_TRUE(componentOn<AudioSource>(*world, "Music").isPlaying());
}

class AudioClipErrors : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(AudioClipErrors, NameTheJsonPath) {
    // One matcher means exactly one issue, so a second message about the same mistake fails the
    // case too.
    EXPECT_THAT(readIssues(GetParam().first), ElementsAre(GetParam().second));
}

// The path leads to the offending value, except for a missing length: there is no such value to
// point at, so the clip itself is named.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioClipErrors,
    ::testing::Values(
        std::pair{R"({"assets": {"clips": {"click": {"length": "long"}}}})",
                  "level.json: /assets/clips/click/length: expected a number, found a text"},
        std::pair{R"({"assets": {"clips": {"click": {"length": -1}}}})",
                  "level.json: /assets/clips/click/length: a clip's length cannot be negative"},
        std::pair{R"({"assets": {"clips": {"click": {"length": 1, "pitch": 2}}}})",
                  "level.json: /assets/clips/click/pitch: unknown field 'pitch'"},
        std::pair{R"({"assets": {"clips": {"click": {}}}})",
                  "level.json: /assets/clips/click: needs \"length\""},
        std::pair{
            R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "nope"}}]}]})",
            "level.json: /objects/0/components/0/fields/clip: no audio clip 'nope' among the scene's assets"},
        std::pair{
            R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"loop": 1}}]}]})",
            "level.json: /objects/0/components/0/fields/loop: expected a boolean, found a number"}));

}  // namespace
}  // namespace croc::test
