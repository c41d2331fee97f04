// The farm's animators and sounds: pushingani's start sounds and its "pus" and
// "Blend" settings, cutterani's delayed cutting sound, movs' walk, and hall
// lowering the crop on every entry of the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "game/farming/cutterani.hpp"
#include "game/farming/hall.hpp"
#include "game/farming/movs.hpp"
#include "game/farming/pushingani.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// Every farm animator on one object each, with the parameters they set; sounds loop.
std::string farmScene(bool hallActive, bool seedActive) {
    // The tractor and the cow wait 50 units either side of the barn, whose trigger reaches one
    // unit from the origin, so nothing is inside it at load. "Blend" starts at 0.5, a value none
    // of the push steps below expects, so an operation that fails to write it shows up.
    return std::string(R"({
  "assets": {
    "clips": { "loop": { "length": 10 } },
    "controllers": { "farm": { "default": "Idle",
        "parameters": { "pus": false, "Blend": 0.5, "pl": false, "walk": false, "push": false },
        "states": [ { "name": "Idle" } ] } } },
  "objects": [
    { "name": "Hall", "active": )") +
           (hallActive ? "true" : "false") + R"( },
    { "name": "Seed", "active": )" +
           (seedActive ? "true" : "false") + R"( },
    { "name": "Tractor", "tag": "Player", "position": [0, 0, 50], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "Cow", "tag": "cow", "position": [0, 0, -50], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "SoundA", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "SoundB", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "Pusher", "components": [ { "type": "Animator", "fields": { "controller": "farm" } },
        { "type": "pushingani", "fields": { "a": "SoundA", "b": "SoundB", "hall": "Hall", "seed": "Seed" } } ] },
    { "name": "CutSound", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "Cutter", "components": [ { "type": "Animator", "fields": { "controller": "farm" } },
        { "type": "cutterani", "fields": { "cut": "CutSound" } } ] },
    { "name": "Steps", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "Walker", "components": [ { "type": "Animator", "fields": { "controller": "farm" } },
        { "type": "movs", "fields": { "v1": "Steps" } } ] },
    { "name": "Wheat", "position": [3, 2, 1] },
    { "name": "Barn", "components": [ { "type": "hall", "fields": { "wheat": "Wheat" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] } ] })";
}

// The world is empty until open() runs, so each test calls it before any of the helpers.
class Farm : public ::testing::Test {
  protected:
    std::unique_ptr<croc::World> world;

    // Calling it again replaces the world with a fresh one, which lets one test go through several
    // scenes. The frame at the end gives the components their start before the test looks at them.
    void open(bool hallActive = false, bool seedActive = false) {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        world = croc::test::worldWithScene(farmScene(hallActive, seedActive), std::move(o));
        world->frame();
    }
    croc::Animator& animator(const char* path) const {
        return croc::test::componentAt<croc::Animator>(*world, path);
    }
    croc::AudioSource& sound(const char* path) const {
        return croc::test::componentAt<croc::AudioSource>(*world, path);
    }
    // T picks the component, since an object here carries several. The assertion leaves only this
    // helper when it fails: the calling test records the failure and goes on.
    template <class T>
    void call(const char* path, const char* op) const {
        ASSERT_TRUE(world->callOperation(croc::test::componentAt<T>(*world, path), op)) << op;
    }
    // Setting the position alone reports no trigger entry; the frames after it give physics the
    // steps to notice the overlap.
    void moveTo(const char* path, Vec3 where) const {
        croc::test::objectAt(*world, path).transform().setPosition(where);
        world->frames(2);
    }
};

TEST_F(Farm, ThePusherPlaysTheSoundOfEachActiveMarkerWhenStarted) {
    struct Case {
        bool hall;
        bool seed;
    };
    // All four combinations are tried, so a sound tied to the wrong marker, or to both, fails at
    // least one of them.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::string("hall ") + (c.hall ? "on" : "off") + ", seed " + (c.seed ? "on" : "off"));
        open(c.hall, c.seed);
        EXPECT_EQ(sound("SoundA").isPlaying(), c.hall);
        EXPECT_EQ(sound("SoundB").isPlaying(), c.seed);
        auto& pusher = croc::test::componentAt<pushingani>(*world, "Pusher");
        // The scene sets neither of these on the pusher, so it must have found them itself; the
        // tractor is the one object tagged "Player".
        EXPECT_EQ(pusher.player.get(), &croc::test::objectAt(*world, "Tractor"));
        EXPECT_EQ(pusher.animator.get(), &animator("Pusher"));
    }
}

TEST_F(Farm, ThePushOperationsSetPusAndBlendAndStopHoldsBack) {
    open();
    struct Step {
        const char* op;
        bool pus;
        float blend;
        bool back;
    };
    // All the steps run in order on one world, so a row also shows what its operation leaves
    // alone: "pushoff" drops "pus" but keeps Blend at -1.5, the second "push" returns Blend to 0
    // while back stays true, and "stopoff" clears back without touching the other two.
    const Step steps[] = {{"push", true, 0, false},    {"pushing", true, 1, false},
                          {"stop", true, -1.5f, true}, {"pushoff", false, -1.5f, true},
                          {"push", true, 0, true},     {"stopoff", true, 0, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.op);
        call<pushingani>("Pusher", s.op);
        EXPECT_EQ(animator("Pusher").getBool("pus"), s.pus);
        EXPECT_FLOAT_EQ(animator("Pusher").getFloat("Blend"), s.blend);
        // back belongs to the class and not to one pusher, so it outlives this world; the last
        // step leaves it false.
        EXPECT_EQ(pushingani::back, s.back);
    }
}

TEST_F(Farm, CuttingStartsItsSoundTwoSecondsLaterOnceAndStopsAtTheNextRun) {
    open();
    EXPECT_EQ(cutterani::co.get(), &croc::test::componentAt<cutterani>(*world, "Cutter"));
    // The scene starts "pl" at false, so it is raised by hand first; otherwise the check that
    // "cut11" clears it would pass without the operation doing anything.
    animator("Cutter").setBool("pl", true);
    call<cutterani>("Cutter", "cut11");
    EXPECT_FALSE(animator("Cutter").getBool("pl"));
    // The two steps bracket the delay: at 1.9 s the sound is still silent, and at about 2.05 s it
    // has started.
    world->step(1.9);
    EXPECT_FALSE(sound("CutSound").isPlaying());
    world->step(0.15);
    EXPECT_TRUE(sound("CutSound").isPlaying());
    EXPECT_EQ(sound("CutSound").playCount(), 1);

    // Cutting again while the sound plays leaves it running from where it is.
    call<cutterani>("Cutter", "cut11");
    // This runs past the second call's own two seconds. A fresh start of the clip would make the
    // play count 2.
    world->step(2.1);
    EXPECT_EQ(sound("CutSound").playCount(), 1);

    // The parameter changes within the call, while the sound goes on until the next frame, so the
    // two are checked on different sides of frame().
    call<cutterani>("Cutter", "cutoff11");
    EXPECT_TRUE(animator("Cutter").getBool("pl"));
    EXPECT_TRUE(sound("CutSound").isPlaying()) << "the stop is a delayed call";
    world->frame();
    EXPECT_FALSE(sound("CutSound").isPlaying());
}

TEST_F(Farm, WalkingStartsTheStepsUnlessTheyPlayAndIdleStopsThem) {
    open();
    EXPECT_EQ(movs::ani.get(), &croc::test::componentAt<movs>(*world, "Walker"));
    call<movs>("Walker", "walk");
    EXPECT_TRUE(animator("Walker").getBool("walk"));
    EXPECT_TRUE(sound("Steps").isPlaying());
    // Half a second moves the playback on, so a restart by the second "walk" would show twice: as
    // a play count of 2 and as a time back near 0.
    world->step(0.5);
    call<movs>("Walker", "walk");
    EXPECT_EQ(sound("Steps").playCount(), 1);
    EXPECT_GT(sound("Steps").time(), 0.4);

    call<movs>("Walker", "idle");
    EXPECT_FALSE(animator("Walker").getBool("walk"));
    EXPECT_FALSE(sound("Steps").isPlaying());

    // "push" is a parameter of its own: it is raised and cleared here after the walk has already
    // ended.
    call<movs>("Walker", "push");
    EXPECT_TRUE(animator("Walker").getBool("push"));
    call<movs>("Walker", "pushstop");
    EXPECT_FALSE(animator("Walker").getBool("push"));
}

TEST_F(Farm, TheHallLowersTheCropFiveMetresOnEveryEntryOfThePlayer) {
    open();
    // Reads the position anew at each call, so the checks below follow the crop as it moves.
    const auto wheat = [&] { return croc::test::objectAt(*world, "Wheat").transform().position(); };
    // The cow goes in first and stays there. The crop still at 2 shows that the tag decides, and
    // the tractor's entry counts although something else is already inside.
    moveTo("Cow", {0, 0, 0});
    EXPECT_FLOAT_EQ(wheat().y, 2);
    moveTo("Tractor", {0, 0, 0});
    EXPECT_FLOAT_EQ(wheat().y, -3);
    world->frames(5);  // staying in lowers nothing more
    moveTo("Tractor", {0, 0, 50});
    EXPECT_FLOAT_EQ(wheat().y, -3) << "leaving does nothing";
    // The second entry takes another 5 from where the first left the crop: 2 to -3, then -3 to -8.
    // The checks on x and z show that only the height changes.
    moveTo("Tractor", {0, 0, 0});
    EXPECT_FLOAT_EQ(wheat().y, -8);
    EXPECT_FLOAT_EQ(wheat().x, 3);
    EXPECT_FLOAT_EQ(wheat().z, 1);
}

TEST_F(Farm, TheHallsCheckWantsATriggerVolume) {
    open();
    // The checks belong to the registered type and take the component as an argument, so the same
    // one can be run on a hall from another world. An empty result means there is nothing to
    // report.
    const auto& expectations = world->registry().find<hall>()->expectations;
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<hall>(*world, "Barn")), std::nullopt);
    // This collider leaves out isTrigger, which is the one thing the check is meant to notice. No
    // frame is run, as the check needs only the loaded scene.
    auto solid = croc::test::worldWithScene(R"({ "objects": [ { "name": "Barn", "components": [
        { "type": "hall" }, { "type": "BoxCollider" } ] } ] })");
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<hall>(*solid, "Barn")),
              "no trigger collider on its object: the crop is never lowered");
}

}  // namespace
}  // namespace croc::game::test
