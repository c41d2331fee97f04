// The sounds the window makes for a scene's clips, and the voices it gives
// the audio sources (mixed by hand here: the tests open no sound device).
#ifdef CROC_WINDOW

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>

#include "apps/croc/window/clip_synth.hpp"
#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/sound_output.hpp"
#include "engine/audio/audio.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using app::window::SoundKind;

// Checks the synthesized clip sounds and the voices that play them by measuring samples: rms gives
// loudness and pitchAt gives frequency. The ClipSynth tests call the synthesizer directly. The
// SoundOutput tests run a small World, where frame() advances the world, scans its audio sources
// and passes them to the output, and loudness() mixes the next samples. A change to a source or to
// the Audio settings is therefore followed by frame() before it is measured. Mixing also moves the
// voices on, so each loudness() hears a later stretch of sound.
float rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s)
        sum += static_cast<double>(v) * v;
    // An empty buffer counts as silent, which avoids dividing zero by zero.
    return s.empty() ? 0 : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

TEST(ClipSynth, TheClipsNameChoosesItsSound) {
    // Letter case does not matter, and some names test which word wins: "tune" alone is music, but
    // "fail_tune_jingle" is a fail jingle. "winch" shows that merely starting with "win" is not
    // enough for a win jingle.
    const std::pair<const char*, SoundKind> cases[] = {
        {"click", SoundKind::Click},
        {"ButtonTap", SoundKind::Click},
        {"Walk1", SoundKind::Footsteps},
        {"footstep", SoundKind::Footsteps},
        {"splash", SoundKind::Splash},
        {"Swim1", SoundKind::Splash},
        {"human_scream", SoundKind::Scream},
        {"death", SoundKind::Scream},
        {"BackgroundMusic", SoundKind::Music},
        {"menu_theme", SoundKind::Music},
        {"crunch", SoundKind::Bite},
        {"bite", SoundKind::Bite},
        {"step", SoundKind::Footsteps},
        {"zzz", SoundKind::Blip},
        {"tune", SoundKind::Music},
        {"win_jingle", SoundKind::WinJingle},
        {"LevelFanfare", SoundKind::WinJingle},
        {"fail_jingle", SoundKind::FailJingle},
        {"fail_tune_jingle", SoundKind::FailJingle},
        {"GameOver", SoundKind::FailJingle},
        {"winch", SoundKind::Blip},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_STREQ(app::window::soundKindName(app::window::soundKindFor(name)),
                     app::window::soundKindName(kind))
            << name;
}

TEST(ClipSynth, EverySoundIsAsLongAsItsClipAudibleAndInRange) {
    const SoundKind kinds[] = {SoundKind::Click,     SoundKind::Footsteps,  SoundKind::Splash,
                               SoundKind::Scream,    SoundKind::Bite,       SoundKind::Music,
                               SoundKind::WinJingle, SoundKind::FailJingle, SoundKind::Blip};
    for (SoundKind k : kinds) {
        const std::vector<float> s = app::window::synthesize(k, 0.5, 8000);
        EXPECT_EQ(s.size(), 4000u) << app::window::soundKindName(k);
        EXPECT_GT(rms(s), 0.005f) << app::window::soundKindName(k);
        for (float v : s)
            ASSERT_LE(std::abs(v), 1.0f);
        // Samples are compared exactly, so any noise in a sound has to be repeatable from call to
        // call.
        EXPECT_EQ(s, app::window::synthesize(k, 0.5, 8000)) << "the same on every run";
    }
    // No length: the kind's own; music is one loop of its phrase however long the clip.
    EXPECT_EQ(app::window::synthesize(SoundKind::Click, 0, 1000).size(),
              static_cast<std::size_t>(app::window::defaultLength(SoundKind::Click) * 1000));
    // A 120 s clip still gives 8000 samples at 1000 a second, a loop of 8 s.
    EXPECT_EQ(app::window::synthesize(SoundKind::Music, 120, 1000).size(), 8000u);
    // Other kinds are cut at maxSeconds; the low rate keeps this long buffer small.
    EXPECT_EQ(app::window::synthesize(SoundKind::Splash, 600, 100).size(),
              static_cast<std::size_t>(app::window::maxSeconds * 100));
}

// The pitch of `s` between `from` and `to` seconds, by its rising zero crossings.
float pitchAt(const std::vector<float>& s, int rate, double from, double to) {
    const auto begin = static_cast<std::size_t>(from * rate);
    // Only the end is clamped to the sound, while the division below uses the whole span asked
    // for, so the span should lie within the sound or the pitch reads low.
    const auto end = std::min(s.size(), static_cast<std::size_t>(to * rate));
    int crossings = 0;
    for (std::size_t i = begin + 1; i < end; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    // A wave crosses zero upwards once a cycle, so crossings over seconds is Hz. Over 0.09 s a
    // 523.25 Hz note gives about 47 crossings, read as 522 Hz; one crossing more or less shifts
    // that by 11 Hz, within the 5% the test allows.
    return static_cast<float>(crossings) / static_cast<float>(to - from);
}

TEST(ClipSynth, TheWinJingleRisesAndTheFailJingleFalls) {
    const int rate = 48000;
    struct Case {
        SoundKind kind;
        float firstNote;  // Hz
        double lastFrom;  // s: where its last note sounds alone
        float lastNote;
    };
    const Case cases[] = {{SoundKind::WinJingle, 523.25f, 0.6, 1046.5f},
                          {SoundKind::FailJingle, 392.0f, 1.0, 329.63f}};
    for (const Case& c : cases) {
        const std::vector<float> s = app::window::synthesize(c.kind, 0, rate);
        const char* name = app::window::soundKindName(c.kind);
        EXPECT_NEAR(pitchAt(s, rate, 0.01, 0.1), c.firstNote, c.firstNote * 0.05f) << name;
        EXPECT_NEAR(pitchAt(s, rate, c.lastFrom, c.lastFrom + 0.2), c.lastNote, c.lastNote * 0.05f) << name;
        // This takes the samples from 0.3 s to 0.1 s before the end, so the sound must last at
        // least 0.3 s for the range to be valid.
        EXPECT_GT(rms({s.end() - rate * 3 / 10, s.end() - rate / 10}), 0.01f)
            << name << ": the last note holds";
    }
}

// The three sources differ in what the tests need: Click is a one-shot, Jingle ignores the master
// volume and Music loops.
const char* scene = R"({
  "assets": { "clips": { "click": { "length": 0.2 }, "music": { "length": 30 }, "win_jingle": { "length": 1.2 } } },
  "objects": [
    { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
    { "name": "Jingle", "components": [
        { "type": "AudioSource", "fields": { "clip": "win_jingle", "ignoreMasterVolume": true } } ] },
    { "name": "Music", "components": [ { "type": "AudioSource", "fields": { "clip": "music", "loop": true } } ] }
  ]
})";

class SoundOutputTest : public ::testing::Test {
  public:
    void SetUp() override {
        // No device: the voices are mixed by the test alone.
        ::setenv("SDL_AUDIODRIVER", "croc_tests_have_no_sound", 1);
        // The driver name must be set while the output is constructed, as SDL reads it when it
        // opens audio; it is cleared afterwards so that later code in the process does not inherit
        // it.
        sound = std::make_unique<app::window::SoundOutput>();
        ::unsetenv("SDL_AUDIODRIVER");
        world = worldWithScene(scene);
        world->frame();
    }
    // The lookup is not checked, so the name must be an object in the scene that has an
    // AudioSource.
    AudioSource& source(const char* name) { return *world->findPath(name)->getComponent<AudioSource>(); }
    Audio& audio() { return *world->system<Audio>(); }
    // A frame, then what the window does after it.
    void frame() {
        world->frame();
        scan.scan(*world);
        sound->update(scan.audioSources(), &audio());
    }
    float loudness() {
        std::vector<float> out(2048);
        sound->mix(out.data(), static_cast<int>(out.size()));
        return rms(out);
    }

    // Members are destroyed in reverse order: the scan first, then the world, and the output last.
    std::unique_ptr<app::window::SoundOutput> sound;
    std::unique_ptr<World> world;
    app::window::SceneScan scan;
};

TEST_F(SoundOutputTest, APlayingSourceSoundsUnderTheMasterVolumeAndThePause) {
    EXPECT_FALSE(sound->available());
    frame();
    EXPECT_EQ(sound->activeVoices(), 0);
    EXPECT_EQ(loudness(), 0);

    source("Music").play();
    frame();
    EXPECT_EQ(sound->activeVoices(), 1);
    const float full = loudness();
    EXPECT_GT(full, 0.01f);

    audio().setMasterVolume(0.5f);
    frame();
    // The second mix hears a later part of the music, so the match is loose: anything from 0.3 to
    // 0.7 of the full loudness passes.
    EXPECT_NEAR(loudness(), full * 0.5f, full * 0.2f);
    audio().setMasterVolume(0);
    frame();
    EXPECT_EQ(loudness(), 0);
    // Full volume is restored first, so the silence that follows can come only from the pause.
    audio().setMasterVolume(1);
    audio().setPaused(true);
    frame();
    EXPECT_EQ(loudness(), 0);
    EXPECT_EQ(sound->activeVoices(), 1) << "paused, not stopped";
    audio().setPaused(false);

    source("Music").stop();
    frame();
    EXPECT_EQ(sound->activeVoices(), 0);
}

TEST_F(SoundOutputTest, ASourceOverTheMasterVolumeSoundsWhenItSilencesTheRestButNotThroughThePause) {
    source("Music").play();
    frame();
    const float music = loudness();
    audio().setMasterVolume(0);
    frame();
    EXPECT_EQ(loudness(), 0);
    source("Jingle").play();
    frame();
    // The music keeps its voice at zero volume, so the jingle's makes two; what is heard next is
    // the jingle alone.
    EXPECT_EQ(sound->activeVoices(), 2);
    EXPECT_GT(loudness(), 0.01f);
    EXPECT_GT(music, 0.01f);
    audio().setPaused(true);
    frame();
    EXPECT_EQ(loudness(), 0);
}

TEST_F(SoundOutputTest, AClipPlayedAgainRestartsOnItsOneVoiceAndAGoneSourceFallsSilent) {
    source("Click").play();
    frame();
    source("Click").play();
    frame();
    EXPECT_EQ(sound->activeVoices(), 1);
    source("Music").play();
    frame();
    EXPECT_EQ(sound->activeVoices(), 2);
    // The source is never told to stop: deactivating its object is enough for the next frame to
    // drop its voice.
    world->findPath("Music")->setActive(false);
    frame();
    EXPECT_EQ(sound->activeVoices(), 1);
    // A one-shot click ends by itself once its sound has played out.
    for (int i = 0; i < 8; ++i)
        loudness();
    // No frame() ran during the eight mixes, so the voice ended through mixing alone, after at
    // most 16384 samples.
    EXPECT_EQ(sound->activeVoices(), 0);
}

}  // namespace
}  // namespace croc::test

#endif  // CROC_WINDOW
