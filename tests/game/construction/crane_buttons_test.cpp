// The held direction buttons of the cranes: the hoist steps per frame, the
// trolley and the slewing per second, each within its bound (at most one step
// past it); both directions at once cancel; a release stops the shared sound,
// which the still-held opposite direction starts again on the next frame.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/type_registry.hpp"
#include "game/construction/crancon.hpp"
#include "game/construction/crancon2.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

// The length of one frame at the default rate, which the frame counts below rely on: 60 frames
// make one second. It is used to work out how far the trolley can pass a bound in one step.
constexpr float frame60 = 1.0f / 60;

// Every flag set in the scene: starting clears all but the hoist's.
const char* craneScene = R"({
  "assets": { "clips": { "slew": { "length": 2 }, "hoist": { "length": 2 }, "trolley": { "length": 2 } } },
  "objects": [
    { "name": "Crane", "components": [
        { "type": "CRANCON", "fields": {
            "X": "Crane/Top", "Y": "Crane/Top/Trolley", "Z": "Crane/Top/Trolley/Hook",
            "right": true, "left": true, "forw": true, "back": true, "up": true, "down": true,
            "v1": "Crane/Slew", "v2": "Crane/HoistSound", "v3": "Crane/TrolleySound" } } ],
      "children": [
        { "name": "Top", "children": [
            { "name": "Trolley", "position": [0, 10, 5], "children": [
                { "name": "Hook", "scale": [1, 1, 1] } ] } ] },
        { "name": "Slew", "components": [ { "type": "AudioSource", "fields": { "clip": "slew", "loop": true } } ] },
        { "name": "HoistSound", "components": [ { "type": "AudioSource", "fields": { "clip": "hoist", "loop": true } } ] },
        { "name": "TrolleySound", "components": [ { "type": "AudioSource", "fields": { "clip": "trolley", "loop": true } } ] }
      ] } ] })";

// Owns the world and looks the parts up by path on each call, so references it hands out are valid
// only while this object keeps the world alive. It is an aggregate, which lets a test supply a
// world made from another scene.
struct Crane {
    std::unique_ptr<croc::World> world = croc::test::worldWithScene(craneScene);
    CRANCON& crane() const { return componentAt<CRANCON>(*world, "Crane"); }
    // A failed ASSERT returns from this helper only, not from the test that called it, so the name
    // of the operation is added to the message to show which press failed.
    void press(const char* op) const { ASSERT_TRUE(world->callOperation(crane(), op)) << op; }
    // The hoist is the hook's local scale along y, starting at 1, so raising and lowering stretch
    // the hook instead of moving it. The trolley is a local position along z, starting at 5.
    float hoist() const { return objectAt(*world, "Crane/Top/Trolley/Hook").transform().localScale().y; }
    float trolley() const { return objectAt(*world, "Crane/Top/Trolley").transform().localPosition().z; }
    croc::Transform& top() const { return objectAt(*world, "Crane/Top").transform(); }
    croc::AudioSource& sound(const char* name) const {
        return componentAt<croc::AudioSource>(*world, std::string("Crane/") + name);
    }

    // Started, with every button released.
    static Crane started() {
        // The order matters: the first frame runs the start, which clears the other four flags but
        // leaves up and down as the scene set them. Those two are then released by hand, which
        // also stops the hoist sound that this frame began.
        Crane c;
        c.world->frame();
        c.press("upfalse");
        c.press("downfalse");
        return c;
    }
};

// The scene sets all six flags, so the four found clear here must have been cleared by the start.
TEST(CraneButtons, StartReleasesEveryButtonButTheHoistsAndStoresTheCrane) {
    Crane c;
    c.world->frame();
    const CRANCON& crane = c.crane();
    EXPECT_EQ(CRANCON::craobjct.get(), &crane);
    EXPECT_FALSE(crane.right || crane.left || crane.forw || crane.back);
    EXPECT_TRUE(crane.up);
    EXPECT_TRUE(crane.down);
    // Both hoist buttons held from the scene: the steps cancel, the sound runs.
    EXPECT_NEAR(c.hoist(), 1.0f, 1e-6);
    EXPECT_TRUE(c.sound("HoistSound").isPlaying());
}

// Names the operation that presses a button, the one that releases it, and the child object whose
// sound it plays. Each sound appears in two rows because opposite directions share it.
struct HeldCase {
    const char* press;
    const char* release;
    const char* sound;
};

class HeldButton : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldButton, SetsAndClearsItsFlagAndTheReleaseStopsTheSound) {
    const HeldCase& h = GetParam();
    Crane c = Crane::started();
    // The hoist sound has already been started once by the first frame, so the count is compared
    // with its value before the press and not with a fixed number.
    const int plays = c.sound(h.sound).playCount();
    c.press(h.press);
    c.world->frames(3);
    EXPECT_TRUE(c.sound(h.sound).isPlaying());
    EXPECT_EQ(c.sound(h.sound).playCount(), plays + 1);  // started once, kept playing
    c.press(h.release);
    // No frame runs between the release and this check: the operation itself stops the sound.
    EXPECT_FALSE(c.sound(h.sound).isPlaying());
    // The positions are taken after the release and compared exactly, without a tolerance, since a
    // part whose button is up must not be written at all.
    const float hoist = c.hoist();
    const float trolley = c.trolley();
    const croc::Quat top = c.top().localRotation();
    c.world->frames(3);
    EXPECT_EQ(c.hoist(), hoist);
    EXPECT_EQ(c.trolley(), trolley);
    EXPECT_EQ(c.top().localRotation(), top);
    EXPECT_FALSE(c.sound(h.sound).isPlaying());
    EXPECT_EQ(c.world->log().engineCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Crane, HeldButton,
                         ::testing::Values(HeldCase{"up1", "upfalse", "HoistSound"},
                                           HeldCase{"down1", "downfalse", "HoistSound"},
                                           HeldCase{"forward", "forwardfalse", "TrolleySound"},
                                           HeldCase{"back1", "backfalse", "TrolleySound"},
                                           HeldCase{"right1", "rightfalse", "Slew"},
                                           HeldCase{"left1", "leftfalse", "Slew"}));

TEST(CraneButtons, TheHoistStepsAHundredthAFrameUpToItsBounds) {
    Crane c = Crane::started();
    c.press("up1");
    // Ten frames of one hundredth each take the scale from 1 to 1.1, however long a frame lasts.
    c.world->frames(10);
    EXPECT_NEAR(c.hoist(), 1.1f, 1e-4);
    // From 1.1 to a top of 2.193 takes 110 steps, so 200 frames are enough to reach the bound and
    // stay there for a while.
    c.world->frames(200);
    // Tested before the step: at most one step past the top, and then still.
    EXPECT_GT(c.hoist(), CRANCON::hoistTop);
    // The small extra margin allows for rounding that builds up over more than a hundred float
    // additions.
    EXPECT_LE(c.hoist(), CRANCON::hoistTop + CRANCON::hoistStep + 1e-5f);
    const float top = c.hoist();
    c.world->frames(5);
    EXPECT_EQ(c.hoist(), top);
    EXPECT_TRUE(c.sound("HoistSound").isPlaying());  // still held at the bound: the sound goes on

    c.press("upfalse");
    c.press("down1");
    // Coming down from about 2.2 to 0.347 takes some 186 steps, well under 400. The value may rest
    // on the bottom or up to one step below it, as the bound is tested before the step here too.
    c.world->frames(400);
    EXPECT_LE(c.hoist(), CRANCON::hoistBottom);
    EXPECT_GT(c.hoist(), CRANCON::hoistBottom - CRANCON::hoistStep - 1e-5f);
}

TEST(CraneButtons, TheTrolleyRunsTwoMetresASecondBetweenItsBounds) {
    Crane c = Crane::started();
    c.press("forward");
    // Sixty frames are one second, so the trolley goes from 5 to 7.
    c.world->frames(60);
    EXPECT_NEAR(c.trolley(), 7.0f, 1e-3);
    // The remaining 6.8 to the front bound at 13.8 takes 3.4 seconds, about 204 frames, so the
    // trolley has long been standing still when it is read.
    c.world->frames(600);
    // One frame's travel is 2 / 60, about 0.033: the furthest the trolley can pass either bound.
    const float step = CRANCON::trolleySpeed * frame60;
    EXPECT_GT(c.trolley(), CRANCON::trolleyFront);
    EXPECT_LE(c.trolley(), CRANCON::trolleyFront + step + 1e-4f);
    // Along its own forward axis: the height stays.
    EXPECT_NEAR(objectAt(*c.world, "Crane/Top/Trolley").transform().localPosition().y, 10.0f, 1e-4);

    c.press("forwardfalse");
    c.press("back1");
    // The way back from 13.8 to 1.44 takes a little over 6 seconds, about 370 of these 600 frames.
    c.world->frames(600);
    EXPECT_LE(c.trolley(), CRANCON::trolleyBack);
    EXPECT_GT(c.trolley(), CRANCON::trolleyBack - step - 1e-4f);
}

TEST(CraneButtons, SlewingTurnsClockwiseTenDegreesASecondWithoutLimit) {
    Crane c = Crane::started();
    c.press("right1");
    // Nine seconds at ten degrees a second make 90 degrees.
    c.world->frames(9 * 60);
    // A quarter turn clockwise seen from above: forward now points to the right.
    const croc::Vec3 forward = c.top().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-3);
    EXPECT_NEAR(forward.z, 0.0f, 1e-3);
    c.world->frames(36 * 60);  // 450 degrees in all
    // 450 degrees read back as 90, since the angle comes from a rotation that keeps no count of
    // full turns. The tolerance is wider here because 2700 small rotations have been multiplied
    // together.
    EXPECT_NEAR(c.top().localEulerAngles().y, 90.0f, 0.1);

    c.press("rightfalse");
    c.press("left1");
    // Eighteen seconds to the left take away 180 degrees: from 90 to -90, so forward ends up
    // pointing along negative x.
    c.world->frames(18 * 60);
    EXPECT_NEAR(c.top().forward().x, -1.0f, 1e-3);
}

TEST(CraneButtons, BothDirectionsAtOnceCancelWhileBothBoundsAllow) {
    Crane c = Crane::started();
    // Taken before the presses to compare with later. The comparison uses the absolute dot product
    // because a quaternion and its negative describe the same rotation.
    const croc::Quat top = c.top().localRotation();
    for (const char* op : {"up1", "down1", "forward", "back1", "right1", "left1"})
        c.press(op);
    c.world->frames(30);
    EXPECT_NEAR(c.hoist(), 1.0f, 1e-4);
    EXPECT_NEAR(c.trolley(), 5.0f, 1e-4);
    EXPECT_NEAR(std::abs(glm::dot(c.top().localRotation(), top)), 1.0f, 1e-6);
    // The running sounds show that the buttons really are held and that the parts stand still
    // because the steps cancel, not because the presses were ignored.
    for (const char* sound : {"HoistSound", "TrolleySound", "Slew"})
        EXPECT_TRUE(c.sound(sound).isPlaying()) << sound;
}

// At the top only the down step runs: both held there walk the hoist back down.
TEST(CraneButtons, BothHoistButtonsAtTheTopOnlyLower) {
    Crane c = Crane::started();
    // 2.2 is already past the top, so the first frame skips the up step and lowers to 2.19. After
    // that each frame goes up to 2.2 and back to 2.19. Were the down step taken first, the frames
    // would end at 2.2 instead.
    objectAt(*c.world, "Crane/Top/Trolley/Hook").transform().setLocalScale({1, 2.2f, 1});
    c.press("up1");
    c.press("down1");
    c.world->frames(10);
    EXPECT_NEAR(c.hoist(), 2.19f, 1e-4);  // one step down, then they cancel
}

TEST(CraneButtons, ReleasingOneDirectionStopsTheSoundTheOtherStartsItAgain) {
    Crane c = Crane::started();
    c.press("forward");
    c.press("back1");
    // Both directions ask for the same sound in both frames, yet it is started only once: a sound
    // that is already playing is left alone.
    c.world->frames(2);
    croc::AudioSource& trolley = c.sound("TrolleySound");
    ASSERT_EQ(trolley.playCount(), 1);
    // Releasing one direction stops the shared sound without looking at the other, so for the
    // moment it is silent while forw is still set.
    c.press("backfalse");
    EXPECT_FALSE(trolley.isPlaying());
    EXPECT_TRUE(c.crane().forw);
    c.world->frame();
    EXPECT_TRUE(trolley.isPlaying());
    EXPECT_EQ(trolley.playCount(), 2);
    // Only the last frame moved the trolley: the two before it cancelled out, leaving one step of
    // about 0.033.
    EXPECT_NEAR(c.trolley(), 5.0f + CRANCON::trolleySpeed * frame60, 1e-4);
}

TEST(CraneButtons, TheHoistFollowsTheFrameRateTheTrolleyAndSlewingDoNot) {
    struct Run {
        float hoist, trolley, slew;
    };
    const auto oneSecond = [](double dt) {
        Crane c = Crane::started();
        // The frame length is changed only after the crane has started, so the start is the same
        // in both runs. step(0.5) then covers half a second: 30 frames at 1/60 or 60 frames at
        // 1/120.
        c.world->clock().setFrameTime(dt);
        for (const char* op : {"up1", "forward", "right1"})
            c.press(op);
        c.world->step(0.5);
        // The starting values 1 and 5 are subtracted, so the runs are compared by how far each
        // part moved.
        return Run{c.hoist() - 1.0f, c.trolley() - 5.0f, c.top().localEulerAngles().y};
    };
    const Run normal = oneSecond(1.0 / 60);
    const Run doubled = oneSecond(1.0 / 120);
    // Twice the frames give twice the hoist, 0.6 against 0.3. The margins here are each just over
    // one frame's step (0.01 for the hoist, 0.033 for the trolley, 0.167 degrees for the slewing),
    // so one frame more or less does not fail the test.
    EXPECT_NEAR(doubled.hoist, 2 * normal.hoist, 0.011f);
    EXPECT_NEAR(normal.hoist, 0.3f, 0.011f);
    EXPECT_NEAR(doubled.trolley, normal.trolley, 0.04f);
    EXPECT_NEAR(doubled.slew, normal.slew, 0.2f);
    EXPECT_NEAR(normal.slew, 5.0f, 0.2f);
}

// The way a player drives it: held buttons bound to the press and release operations, held by keys.
TEST(CraneButtons, HeldPanelButtonsDriveTheHoist) {
    std::string scene = craneScene;
    const std::string panel = R"(,
    { "name": "Panel", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Raise", "components": [ { "type": "Button", "fields": { "key": "Q",
            "onDown": [ { "target": "Crane", "op": "up1" } ], "onUp": [ { "target": "Crane", "op": "upfalse" } ] } } ] },
        { "name": "Lower", "components": [ { "type": "Button", "fields": { "key": "E", "x": 200,
            "onDown": [ { "target": "Crane", "op": "down1" } ],
            "onUp": [ { "target": "Crane", "op": "downfalse" } ] } } ] } ] } ] })";
    scene.replace(scene.rfind("] }"), 3, panel);  // after the crane, closing the scene
    // Crane::started() cannot be used, since it builds its world from the plain crane scene; the
    // first frame and the two releases are therefore repeated here.
    Crane c{croc::test::worldWithScene(scene)};
    c.world->frame();
    c.press("upfalse");
    c.press("downfalse");
    croc::Input& input = *c.world->system<croc::Input>();

    input.keyDown("Q");
    c.world->frames(10);  // each frame sees the key at its start, then steps
    EXPECT_NEAR(c.hoist(), 1.1f, 1e-4);
    input.keyDown("E");
    c.world->frames(10);
    EXPECT_NEAR(c.hoist(), 1.1f, 1e-4);  // both held: they cancel
    input.keyUp("Q");
    // The release of Q is seen at the start of the first of these frames, so all ten only lower:
    // from 1.1 back to 1.0.
    c.world->frames(10);
    EXPECT_FALSE(c.crane().up);
    EXPECT_TRUE(c.crane().down);
    EXPECT_NEAR(c.hoist(), 1.0f, 1e-4);
    input.keyUp("E");
    // The value stays at 1.0 through these frames, so the frame that sees the release takes no
    // further step down.
    c.world->frames(5);
    EXPECT_NEAR(c.hoist(), 1.0f, 1e-4);
    EXPECT_FALSE(c.sound("HoistSound").isPlaying());
    EXPECT_EQ(c.world->log().engineCount(), 0u);
}

// A crane without its sounds: the press still moves the part and the release still lets go;
// each call that reaches the missing sound is logged by the engine and nothing else breaks.
TEST(CraneButtons, AMissingSoundFaultsOnlyTheCallsThatUseIt) {
    // Only Y is set. X, Z and the three sounds are left out, so a fault is logged as soon as a
    // call needs one of them.
    auto world = croc::test::worldWithScene(R"({ "objects": [
      { "name": "Crane", "components": [ { "type": "CRANCON", "fields": { "Y": "Crane/Trolley" } } ],
        "children": [ { "name": "Trolley", "position": [0, 0, 5] } ] } ] })");
    world->frame();
    EXPECT_EQ(world->log().engineCount(), 0u);  // no button held: nothing is reached
    CRANCON& crane = componentAt<CRANCON>(*world, "Crane");
    ASSERT_TRUE(world->callOperation(crane, "forward"));
    // The trolley has moved although this frame faults: the step is taken before the sound is
    // reached, and that one fault is the single line counted below.
    world->frame();
    EXPECT_GT(objectAt(*world, "Crane/Trolley").transform().localPosition().z, 5.0f);
    EXPECT_EQ(world->log().engineCount(), 1u);
    // The result is not asserted because this call faults on the missing sound as well. The flag
    // is cleared before that, so the three frames that follow add nothing and the count stops at
    // 2.
    world->callOperation(crane, "forwardfalse");
    EXPECT_FALSE(crane.forw);
    world->frames(3);
    EXPECT_EQ(world->log().engineCount(), 2u);
}

// ---- the slewing-only control -------------------------------------------------

const char* slewScene = R"({
  "assets": { "clips": { "slew": { "length": 2 } } },
  "objects": [
    { "name": "Crane", "components": [
        { "type": "crancon2", "fields": { "X": "Crane/Top", "right": true, "left": true, "v1": "Crane/Slew" } } ],
      "children": [
        { "name": "Top" },
        { "name": "Slew", "components": [ { "type": "AudioSource", "fields": { "clip": "slew", "loop": true } } ] }
      ] } ] })";

TEST(SlewButtons, StartReleasesBothAndStoresTheControl) {
    auto world = croc::test::worldWithScene(slewScene);
    // Both flags are set in the scene. Had the start not cleared them, or cleared only one, five
    // frames would have left a playing sound or a turned top; the rotation is compared exactly
    // with the identity.
    world->frames(5);
    crancon2& slew = componentAt<crancon2>(*world, "Crane");
    EXPECT_EQ(crancon2::sou.get(), &slew);
    EXPECT_FALSE(slew.right || slew.left);
    EXPECT_EQ(objectAt(*world, "Crane/Top").transform().localRotation(), croc::Quat(1, 0, 0, 0));
}

TEST(SlewButtons, TurnsEachWayCancelsBothAndStopsThroughTheStoredControl) {
    auto world = croc::test::worldWithScene(slewScene);
    world->frame();
    // The static pointer is filled when the control starts, so a frame has to run before it is
    // dereferenced.
    crancon2& slew = *crancon2::sou;
    croc::Transform& top = objectAt(*world, "Crane/Top").transform();
    croc::AudioSource& sound = componentAt<croc::AudioSource>(*world, "Crane/Slew");

    world->callOperation(slew, "right1");
    world->frames(9 * 60);
    EXPECT_NEAR(top.forward().x, 1.0f, 1e-3);
    EXPECT_TRUE(sound.isPlaying());

    world->callOperation(slew, "left1");
    // Taken after the quarter turn and before any frame with both buttons held, so it is the
    // orientation that must survive both the cancelling and the release.
    const croc::Quat held = top.localRotation();
    world->frames(60);
    EXPECT_NEAR(std::abs(glm::dot(top.localRotation(), held)), 1.0f, 1e-6);

    // The loader hand-over lets go of both ways through `sou`.
    crancon2::sou->rightfalse();
    crancon2::sou->leftfalse();
    EXPECT_FALSE(slew.right || slew.left);
    EXPECT_FALSE(sound.isPlaying());
    // The extra frames matter: a flag that was still set would turn the top again here.
    world->frames(10);
    EXPECT_FALSE(sound.isPlaying());
    EXPECT_NEAR(std::abs(glm::dot(top.localRotation(), held)), 1.0f, 1e-6);
}

// ---- registration and scene check ----------------------------------------------

std::vector<std::string> names(const auto& list) {
    // Copies the names in list order. It takes any list whose items have a name, so it serves
    // fields, class fields and operations alike.
    std::vector<std::string> out;
    out.reserve(list.size());
    for (const auto& item : list)
        out.push_back(item.name);
    return out;
}

TEST(CraneButtons, RegisterTheirFieldsInOrderAndTheirOperations) {
    auto world = croc::test::makeWorld();
    const croc::TypeInfo& crane = *world->registry().find("CRANCON");
    // The order of the fields is part of what is tested, while the operations further down may
    // come in any order. Both matchers demand the full set, so an added or dropped entry fails as
    // well.
    EXPECT_THAT(names(crane.fields), ::testing::ElementsAre("X", "right", "left", "Y", "forw", "back", "Z",
                                                            "animator", "up", "down", "v1", "v2", "v3"));
    EXPECT_THAT(names(crane.classFields), ::testing::ElementsAre("craobjct"));
    EXPECT_THAT(names(crane.operations),
                ::testing::UnorderedElementsAre("awake", "up1", "upfalse", "down1", "downfalse", "forward",
                                                "forwardfalse", "back1", "backfalse", "right1", "rightfalse",
                                                "left1", "leftfalse"));
    const croc::TypeInfo& slew = *world->registry().find("crancon2");
    EXPECT_THAT(names(slew.fields), ::testing::ElementsAre("X", "right", "left", "v1"));
    EXPECT_THAT(names(slew.classFields), ::testing::ElementsAre("sou"));
    EXPECT_THAT(names(slew.operations),
                ::testing::UnorderedElementsAre("awake", "right1", "rightfalse", "left1", "leftfalse"));
    EXPECT_THAT(names(world->registry().find("CRANLVL")->fields), ::testing::ElementsAre("a"));
}

TEST(CraneButtonsCheck, NamesPartsThatAreMissingOrStartOutOfBounds) {
    croc::SceneLibrary library;
    // 'Good' sits exactly on two bounds, 1.44 and 2.193, and must not be reported, so the bounds
    // themselves are allowed. It also has no sounds, which the check does not mention. 'Bad' lies
    // outside at 14 and 0.3 and leaves X unset.
    library.add({"crane"}, R"({ "objects": [
      { "name": "Good", "components": [ { "type": "CRANCON", "fields": {
          "X": "Good", "Y": "Good/T", "Z": "Good/T/H" } } ],
        "children": [ { "name": "T", "position": [0, 0, 1.44], "children": [ { "name": "H", "scale": [1, 2.193, 1] } ] } ] },
      { "name": "Bad", "components": [ { "type": "CRANCON", "fields": { "Y": "Bad/T", "Z": "Bad/T/H" } } ],
        "children": [ { "name": "T", "position": [0, 0, 14] , "children": [ { "name": "H", "scale": [1, 0.3, 1] } ] } ] },
      { "name": "Empty", "components": [ { "type": "crancon2" } ] }
    ]})");
    // The check is given a function that makes a world, not a world of the test's own.
    const croc::CheckReport report = croc::checkScenes(library, [] { return croc::test::makeWorld(); });
    EXPECT_THAT(
        report.problems,
        ::testing::UnorderedElementsAre(
            "<memory:crane>: CRANCON on 'Bad': X is not set",
            "<memory:crane>: CRANCON on 'Bad': Y's local position z starts at 14, outside 1.44 to 13.8",
            "<memory:crane>: CRANCON on 'Bad': Z's local scale y starts at 0.3, outside 0.347 to 2.193",
            "<memory:crane>: crancon2 on 'Empty': X is not set"));
}

}  // namespace
}  // namespace croc::game::test
