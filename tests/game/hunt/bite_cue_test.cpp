// The cue of a bite: the carcass display it sits on comes on at each bite and
// goes at the kill; each time it comes on the crunch and the splash start again
// and the "+1" shows for a while.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/render/effects.hpp"
#include "game/hunt/bite_cue.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

// Both the carcass and the popup start inactive, so each test picks the moment of a bite. The
// splash has `playOnCreate` off, so it has to be started by the cue. "PlusOne" stands outside
// "Carcass", so hiding the carcass does not hide the popup by itself.
const char* cueScene = R"({
  "assets": { "clips": { "bite": { "length": 0.4 } } },
  "objects": [
  { "name": "PlusOne", "active": false },
  { "name": "Carcass", "active": false, "components": [
      { "type": "AudioSource", "fields": { "clip": "bite" } },
      { "type": "BiteCue", "fields": { "sound": "Carcass", "effect": "Carcass/Splash", "popup": "PlusOne",
                                       "showFor": 1 } } ],
    "children": [ { "name": "Splash", "components": [
      { "type": "ParticleSystem", "fields": { "playOnCreate": false } } ] } ] }
]})";

class BiteCueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        croc::WorldOptions options;
        // Ten frames make one second, which is the cue's `showFor`, so the frame counts in the
        // tests read as tenths of a second.
        options.frameTime = 0.1;
        w = croc::test::worldWithScene(cueScene, std::move(options));
        carcass = w->findPath("Carcass");
        popup = w->findPath("PlusOne");
        sound = carcass->getComponent<croc::AudioSource>();
        splash = w->findPath("Carcass/Splash")->getComponent<croc::ParticleSystem>();
        ASSERT_TRUE(carcass && popup && sound && splash);
        // One frame passes with the carcass still hidden, so the first bite happens in a world
        // that is already running.
        w->frame();
    }
    void bite() {
        carcass->setActive(true);
        w->frame();
    }

    std::unique_ptr<croc::World> w;
    croc::SceneObject* carcass = nullptr;
    croc::SceneObject* popup = nullptr;
    croc::AudioSource* sound = nullptr;
    croc::ParticleSystem* splash = nullptr;
};

TEST_F(BiteCueTest, NothingBeforeTheFirstBite) {
    w->frames(5);
    EXPECT_EQ(sound->playCount(), 0);
    EXPECT_FALSE(popup->activeInHierarchy());
}

TEST_F(BiteCueTest, EachBiteCrunchesSplashesAndPopsTheCounterThenTheSplashAndPopupGo) {
    for (int bites = 1; bites <= 2; ++bites) {
        SCOPED_TRACE(bites);
        bite();
        EXPECT_TRUE(sound->isPlaying());
        // An exact count catches both a cue that plays only on its first activation and one that
        // plays twice for a bite.
        EXPECT_EQ(sound->playCount(), bites) << "the crunch starts again at every bite";
        EXPECT_TRUE(splash->isEmitting());
        EXPECT_TRUE(popup->activeInHierarchy());

        w->frames(7);  // 0.8 s in
        EXPECT_TRUE(popup->activeInHierarchy());
        EXPECT_TRUE(splash->isEmitting());
        // The frame inside `bite()`, the seven above and these three make 11 frames, or 1.1 s.
        w->frames(3);  // past 1 s
        EXPECT_FALSE(popup->activeInHierarchy());
        EXPECT_FALSE(splash->isEmitting());

        // The carcass has to go inactive here, or activating it in the next round would be no
        // change and bring no new cue.
        carcass->setActive(false);  // the kill counts and the display goes
        w->frame();
    }
}

TEST_F(BiteCueTest, ACueWithNothingSetStaysQuiet) {
    BiteCue* cue = carcass->getComponent<BiteCue>();
    // The fields are cleared before the carcass is first shown, so the cue's first activation
    // already finds them null.
    cue->sound = nullptr;
    cue->effect = nullptr;
    cue->popup = nullptr;
    bite();
    // With the frame in `bite()` this is 1.3 s, long enough to run the end of the popup's time
    // with nothing set as well.
    w->frames(12);
    EXPECT_EQ(sound->playCount(), 0);
    EXPECT_FALSE(splash->isEmitting());
    EXPECT_EQ(w->log().engineCount(), 0u);
}

}  // namespace
}  // namespace croc::game::test
