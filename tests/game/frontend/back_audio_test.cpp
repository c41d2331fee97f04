// The menu music: on while sound is on, off while it is off, left alone for
// any other value, and in step with the menu's sound switch.
#include <gtest/gtest.h>

#include "engine/audio/audio.hpp"
#include "game/frontend/back_audio.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

// The source on "Elsewhere" is a decoy: with two sources in the scene, a lookup that took just any
// source could pick the wrong one, and the first test would see it playing.
const char* musicScene = R"({
  "assets": { "clips": { "tune": { "length": 30 }, "other": { "length": 30 } } },
  "objects": [
    { "name": "Music", "components": [
        { "type": "AudioSource", "fields": { "clip": "tune", "loop": true } },
        { "type": "BackAudio" } ] },
    { "name": "Elsewhere", "components": [ { "type": "AudioSource", "fields": { "clip": "other" } } ] } ] })";

struct Music {
    std::unique_ptr<croc::World> world;
    // Both accessors look the component up by path on every call and dereference the result
    // unchecked, so a scene opened through this struct must have a "Music" object carrying both
    // components.
    croc::AudioSource& source() { return *world->findPath("Music")->getComponent<croc::AudioSource>(); }
    BackAudio& music() { return *world->findPath("Music")->getComponent<BackAudio>(); }
};

// An empty `stored` leaves the key unwritten, which stands for a first run and is not the same
// setup as storing 0. The key is written before any frame, so the start of BackAudio already sees
// it.
Music openMusic(std::optional<int> stored) {
    Music m{croc::test::worldWithScene(musicScene)};
    if (stored) m.world->settings().set(keys::SoundOnOff, *stored);
    return m;
}

TEST(BackAudio, StartFillsBothFieldsWithItsOwnSourceAndAFirstRunPlays) {
    Music m = openMusic(std::nullopt);
    m.world->frame();
    EXPECT_EQ(m.music().au.get(), &m.source());
    EXPECT_EQ(m.music().au2.get(), &m.source());
    EXPECT_TRUE(m.source().isPlaying());
    EXPECT_TRUE(m.source().playOnCreate);
    EXPECT_EQ(m.source().playCount(), 1);
    m.world->frames(10);
    EXPECT_EQ(m.source().playCount(), 1);  // started once, not restarted every frame
    EXPECT_FALSE(m.world->findPath("Elsewhere")->getComponent<croc::AudioSource>()->isPlaying());
}

TEST(BackAudio, EachStoredValueStartsStopsOrLeavesTheMusic) {
    // A stored 0 ends playing with playOnCreate set, and 1 ends stopped with it clear, whatever
    // the state before. The rows with 2 and -3 expect the earlier state back unchanged, so they
    // catch a rule that treats every nonzero value as off.
    const struct {
        int stored;
        bool playingBefore;
        bool playingAfter;
        bool playOnCreateAfter;  // the scene leaves it false
    } cases[] = {
        {0, false, true, true}, {0, true, true, true},    {1, true, false, false}, {1, false, false, false},
        {2, true, true, false}, {2, false, false, false}, {-3, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "SoundOnOff " << c.stored << " playing " << c.playingBefore);
        Music m = openMusic(c.stored);
        m.world->frame();  // start and the first frame with the stored value
        // The first frame has already acted on the stored value, so the state before is forced
        // only now. Set any earlier, it would be overwritten and the row would not test what it
        // names.
        if (c.playingBefore) {
            m.source().play();
        } else {
            m.source().stop();
        }
        // For a stored 0 the first frame has already set this flag. Clearing it makes a true at
        // the end proof that the later frames set it again.
        m.source().playOnCreate = false;
        m.world->frames(2);
        EXPECT_EQ(m.source().isPlaying(), c.playingAfter);
        EXPECT_EQ(m.source().playOnCreate, c.playOnCreateAfter);
    }
}

TEST(BackAudio, TheMenusSoundSwitchStopsAndRestartsTheMusic) {
    const char* scene = R"({
      "assets": { "clips": { "tune": { "length": 30 } } },
      "objects": [
        { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
        { "name": "Layer", "components": [ { "type": "UiLayer" } ] },
        { "name": "On" }, { "name": "Off" },
        { "name": "Menu", "components": [ { "type": "Main_Menu", "fields": {
            "StartCanvas": "Layer", "LevelCanvas": "Layer", "QuitCanvas": "Layer", "LoadingCanvas": "Layer",
            "crocodilecancvas": "Layer", "soundon": "On", "soundoff": "Off", "env": "On", "lvlcanvas": "On" } } ] },
        { "name": "Music", "components": [
            { "type": "AudioSource", "fields": { "clip": "tune", "loop": true } },
            { "type": "BackAudio" } ] } ] })";
    Music m{croc::test::worldWithScene(scene)};
    m.world->frame();
    ASSERT_TRUE(m.source().isPlaying());
    Main_Menu& menu = *m.world->findPath("Menu")->getComponent<Main_Menu>();

    // The operation changes the stored switch, and BackAudio acts on it in its own frame, so a
    // frame must run between each press and the check of the source.
    ASSERT_TRUE(m.world->callOperation(menu, "soud"));
    m.world->frame();
    EXPECT_FALSE(m.source().isPlaying());
    EXPECT_TRUE(m.world->system<croc::Audio>()->paused());

    ASSERT_TRUE(m.world->callOperation(menu, "soud"));
    m.world->frame();
    EXPECT_TRUE(m.source().isPlaying());
    EXPECT_EQ(m.world->log().engineCount(), 0u);
    EXPECT_FALSE(m.world->system<croc::Audio>()->paused());
}

TEST(BackAudio, WithoutASourceOnItsObjectEachFrameFaultsAloneAndTheFrameGoesOn) {
    const char* scene = R"({ "objects": [
      { "name": "Music", "components": [ { "type": "BackAudio" } ] },
      { "name": "Probe", "components": [ { "type": "FrameOnly" } ] } ] })";
    auto world = croc::test::worldWithScene(scene);
    world->frames(2);
    // Two frames give exactly two faults: one for each frame and none on top from the start. The
    // probe's count of 2 shows that a fault in one behaviour does not keep the others from their
    // frame.
    EXPECT_EQ(world->log().engineCount(), 2u);
    EXPECT_EQ(world->findPath("Probe")->getComponent<croc::test::FrameOnly>()->frames, 2);
}

}  // namespace
}  // namespace croc::game::test
