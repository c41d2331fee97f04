// The bridge-building machine: held direction buttons with their bounds and
// sounds, the stops and jack targets of the sequence, the panel pick, and the
// wheels that follow the driving flags. The machine's forward axis is turned
// onto the world's y axis, where its bounds apply; parts are placed on stops
// and targets by hand.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/anim/legacy_animation.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/construction/brdpick.hpp"
#include "game/construction/jackscrpt.hpp"
#include "game/construction/tianicontrol.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::World;

// Stops on the machine's road at y = 10, 20, 30, 40; the carrier, the lift and the
// jack stand far off the road, each with its own targets.
const char* bridgeScene = R"({
  "assets": {
    "clips": { "loop": { "length": 1 } },
    "animations": { "Take 001": { "length": 2, "keys": [ { "time": 0, "position": [300, 0, 0] },
                                                         { "time": 2, "position": [300, 1, 0] } ] } } },
  "objects": [
    { "name": "Machine", "rotation": [-90, 0, 0], "components": [
        { "type": "brdgcons", "fields": {
            "X": "Carrier", "Y": "Machine", "Z": "Lift", "jack": "JackAnim",
            "mainfor": "MainFor", "jackfor": "JackFor", "jackcube": "JackCube", "jackcube2": "JackCube2",
            "jeck1": "Jeck1", "jeck12": "Jeck12", "jeck13": "Jeck13",
            "cam1": "Cam1", "cam2": "Cam2", "cam3": "Cam3", "cubecontol": "CubeControl",
            "brdgcube": "BrdgCube", "panelpickcube": "PanelPickCube", "brdgepanel": "BrdgePanel",
            "cubepanels": "CubePanels", "brgefirstcube": "BrgeFirstCube", "pfor": "PFor", "pback": "PBack",
            "jackf": "JackF", "blockup": "BlockUp",
            "v1": "V1", "v2": "V2", "v3": "V3" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "StopJack", "tag": "jack", "position": [0, 10, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "StopJack1", "tag": "jack1", "position": [0, 20, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "StopLift", "tag": "lastjeck", "position": [0, 30, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "StopPanel", "tag": "panelpick", "position": [0, 40, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "Carrier", "position": [100, 0, 5] },
    { "name": "Lift", "position": [200, -1, 0], "components": [
        { "type": "brdpick", "fields": { "brdgepane1": "Deck1", "brdgepanel2": "Deck2" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "PickUp", "tag": "panelpick2", "position": [200, 20, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "Jack", "position": [300, 0, 0], "components": [
        { "type": "jackscrpt", "fields": { "a": "Machine", "jeck1": "Jeck1", "jeck12": "Jeck12", "jeck13": "Jeck13",
            "jeckcube": "JeckCube", "jeckcube2": "JeckCube2" } },
        { "type": "Animator" },
        { "type": "LegacyAnimation", "fields": { "clip": "Take 001", "playAutomatically": false } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "JackTarget", "tag": "jack", "position": [300, 0, 50], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "JackTarget2", "tag": "jack2", "position": [300, 0, 60], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "Wheels", "position": [400, 0, 0], "components": [
        { "type": "tianicontrol", "fields": { "a": "Machine" } }, { "type": "Animator" },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ] },
    { "name": "Ground", "tag": "solid", "position": [400, 0, 50], "components": [
        { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } } ] },
    { "name": "JackAnim", "components": [ { "type": "Animator" } ] },
    { "name": "V1", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "V2", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "V3", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "Cam1" },
    { "name": "Cam2", "active": false },
    { "name": "Cam3", "active": false },
    { "name": "MainFor", "active": false },
    { "name": "JackFor", "active": false },
    { "name": "CubeControl", "active": false },
    { "name": "JackCube", "active": false },
    { "name": "JackCube2", "active": false },
    { "name": "Jeck1", "active": false },
    { "name": "Jeck12", "active": false },
    { "name": "Jeck13", "active": false },
    { "name": "JeckCube", "active": false },
    { "name": "JeckCube2", "active": false },
    { "name": "BrdgCube", "active": false },
    { "name": "PanelPickCube", "active": false },
    { "name": "BrdgePanel", "active": false },
    { "name": "CubePanels" },
    { "name": "BrgeFirstCube", "active": false },
    { "name": "PFor", "active": false },
    { "name": "PBack", "active": false },
    { "name": "JackF", "active": false },
    { "name": "BlockUp", "active": false },
    { "name": "Deck1", "active": false },
    { "name": "Deck2" }
  ]})";

// Expected distances below are speed * frames * dt, which holds only while Bridge gives its world
// this same value as frame time. With another frame time, a frame could run no physics step or
// several, and the counts of frames would no longer match the distance moved.
constexpr float dt = croc::Clock::fixedStep;  // one physics step per frame

// Fixture object holding a fresh, started world built from bridgeScene, with short accessors by
// object path. It is a plain class rather than a gtest fixture, so a test can build several in a
// loop, each with its stops, flags and sounds back at their starting state.
class Bridge {
  public:
    Bridge() {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        world = croc::test::worldWithScene(bridgeScene, std::move(o));
        // The first frame runs the components' start step, so tests begin with the driving panel
        // already shown and the jack registered in jackscrpt::pl.
        world->frame();  // started
    }

    std::unique_ptr<World> world;

    // Goes through the class-wide pointer that the component keeps to itself, not through a path,
    // so it refers to the one brdgcons of the current world.
    brdgcons& machine() const { return *brdgcons::po; }
    // The path is not checked: a misspelt one dereferences null. Lookups must also reach inactive
    // objects, as shown() asks about stops and panels that have just been hidden.
    croc::SceneObject& at(const char* path) const { return *world->findPath(path); }
    // Reads the object's own active flag. The scene's objects have no parents, so no hidden
    // ancestor can make this differ from what is really visible.
    bool shown(const char* path) const { return at(path).activeSelf(); }
    Vec3 local(const char* path) const { return at(path).transform().localPosition(); }
    croc::AudioSource& sound(const char* path) const { return *at(path).getComponent<croc::AudioSource>(); }
    // Reads the Animator of the JackAnim object, which the machine drives. The object named Jack
    // has an Animator of its own with other parameters.
    bool jackParameter() const { return at("JackAnim").getComponent<croc::Animator>()->getBool("jack"); }
    // A failing ASSERT inside a void helper leaves only the helper, not the test, so the
    // operation's name is printed to tell which call the later failures come from.
    void call(const char* op) const { ASSERT_TRUE(world->callOperation(machine(), op)) << op; }
    // Puts an object on a stop or target; one frame later the contact has fired.
    void place(const char* path, const Vec3& where) const {
        // The frame that detects the contact also moves any part whose button is held, so a placed
        // part may end up one step away from the given spot. The 1 m colliders leave room for
        // that.
        at(path).transform().setPosition(where);
        world->frame();
    }
    // Rounds to the nearest whole number of frames, since a float division landing just under a
    // whole number would lose a frame if truncated.
    void seconds(float s) const { world->frames(static_cast<int>(std::lround(s / dt))); }
};

// ---- held direction buttons --------------------------------------------------

struct Direction {
    // Names of the operations the buttons call: press starts the movement and release ends it.
    // Both are passed to callOperation as they stand.
    const char* press;
    const char* release;
    const char* part;
    // Used as an index into Vec3: 0 is x, 1 is y and 2 is z.
    int axis;     // the local coordinate the part moves along
    float sign;   // +1 toward the bound's growing side
    float speed;  // m/s
    float start;  // starting local coordinate
    float bound;  // the coordinate it first passes and then stops
    const char* sound;
};

// The machine runs along its parent's y axis; the carrier along z; the lift along y.
const Direction directions[] = {
    {"forward", "forwardfalse", "Machine", 1, 1, 2, 55, 63, "V2"},
    {"back1", "backfalse", "Machine", 1, -1, 2, -19, -27, "V2"},
    {"forward1", "forwardfalse1", "Carrier", 2, 1, 2, 5, 11.84f, "V3"},
    {"back2", "backfalse2", "Carrier", 2, -1, 2, 5, 2, "V3"},
    {"up1", "upfalse", "Lift", 1, 1, 0.5f, -1, -0.82f, "V1"},
    {"down1", "downfalse", "Lift", 1, -1, 0.5f, -1, -1.5f, "V1"},
};

// Runs each row through its whole life: press, ten measured steps, the bound, a rest at the bound
// and the release. The bound is tested before a step is taken, so the last step carries the part
// slightly over it, and the test demands exactly that overshoot.
TEST(BrdgconsButtons, EachDirectionMovesAtItsSpeedUpToItsBoundWithOneStepOver) {
    for (const Direction& d : directions) {
        SCOPED_TRACE(d.press);
        // A new world for each row, because the two directions of a part share one sound and one
        // position.
        Bridge b;
        Vec3 start = b.local(d.part);
        // Only the moving coordinate is replaced. For the machine, 55 going up and -19 going down
        // keep it clear of the stops at 10 to 40, any of which would end the drive before the
        // bound.
        start[d.axis] = d.start;
        b.at(d.part).transform().setLocalPosition(start);

        b.call(d.press);
        b.world->frames(10);
        EXPECT_NEAR(b.local(d.part)[d.axis], d.start + d.sign * d.speed * 10 * dt, 1e-4f);
        EXPECT_TRUE(b.sound(d.sound).isPlaying());

        // The longest way is the machine's 8 m from 55 to 63, which takes 4 s at 2 m/s. The lift's
        // 0.18 m from -1 to -0.82 takes 0.36 s at 0.5 m/s.
        b.seconds(10);  // far longer than any part needs to reach its bound
        // Multiplying by the sign makes "past the bound" positive both ways: a machine going back
        // that rests at -27.01 gives (-27.01 + 27) * -1 = 0.01.
        const float over = (b.local(d.part)[d.axis] - d.bound) * d.sign;
        EXPECT_GT(over, 0) << "the part stops only once past its bound";
        EXPECT_LE(over, d.speed * dt + 1e-4f) << "at most one step past it";
        EXPECT_TRUE(b.sound(d.sound).isPlaying()) << "held at its bound, its sound goes on";

        const Vec3 still = b.local(d.part);
        // The button is still held here, so the exact comparison shows that the bound itself keeps
        // the part still, without any drift or jitter.
        b.world->frames(5);
        EXPECT_EQ(b.local(d.part), still);

        b.call(d.release);
        // The release operation silences the sound at once; no frame is needed in between.
        EXPECT_FALSE(b.sound(d.sound).isPlaying());
        EXPECT_EQ(b.world->log().engineCount(), 0u);
    }
}

// Each bound blocks only its own direction. At -0.5 the lift is above its top of -0.82, so up does
// nothing, while down has only its lower bound of -1.5 to respect and moves at full speed.
TEST(BrdgconsButtons, PastItsBoundAPartStillMovesTheOtherWay) {
    Bridge b;
    b.at("Lift").transform().setLocalPosition({200, -0.5f, 0});  // above the top
    b.call("up1");
    b.world->frames(10);
    EXPECT_FLOAT_EQ(b.local("Lift").y, -0.5f);
    // The sound is started by a step that is really taken, not by the press. This differs from a
    // part that moved and then reached its bound, whose sound keeps playing.
    EXPECT_FALSE(b.sound("V1").isPlaying()) << "a part that never moves never starts its sound";
    b.call("upfalse");
    b.call("down1");
    b.world->frames(10);
    EXPECT_NEAR(b.local("Lift").y, -0.5f - 0.5f * 10 * dt, 1e-4f);
}

// The two held directions are applied independently in the same frame. Between 2 and 11.84 the
// carrier gets +2 * dt and -2 * dt, which add up to nothing, yet the sound plays because steps are
// being taken.
TEST(BrdgconsButtons, BothDirectionsAtOnceCancelWhileBothBoundsAllow) {
    Bridge b;
    b.at("Carrier").transform().setLocalPosition({100, 0, 5});
    b.call("forward1");
    b.call("back2");
    b.world->frames(20);
    EXPECT_NEAR(b.local("Carrier").z, 5, 1e-4f);
    EXPECT_TRUE(b.sound("V3").isPlaying());

    // Past the front bound only the backward step is left, until the bound allows both again.
    b.at("Carrier").transform().setLocalPosition({100, 0, 12});
    // At 12 the forward step is refused, as 12 is over 11.84, so this frame applies the backward
    // step alone.
    b.world->frame();
    EXPECT_NEAR(b.local("Carrier").z, 12 - 2 * dt, 1e-4f);
    // The remaining 0.16 m takes about 0.08 s at 2 m/s. Once z is no longer over 11.84 the forward
    // step is allowed again and cancels the backward one, so the carrier rests less than one step
    // below the bound.
    b.world->frames(30);
    EXPECT_LE(b.local("Carrier").z, 11.84f);
    EXPECT_GT(b.local("Carrier").z, 11.84f - 2 * dt);
}

// Both driving directions use the V2 source, and a release stops it without asking whether the
// other direction is still held. The next step of the held direction finds it silent and plays it
// again, hence exactly one more play.
TEST(BrdgconsButtons, ReleasingOneDirectionStopsTheSharedSoundUntilTheNextStep) {
    Bridge b;
    b.call("forward");
    b.call("back1");
    b.world->frame();
    ASSERT_TRUE(b.sound("V2").isPlaying());
    const int plays = b.sound("V2").playCount();

    b.call("forwardfalse");
    EXPECT_FALSE(b.sound("V2").isPlaying());
    EXPECT_TRUE(b.machine().back) << "the opposite direction stays held";
    // Taken after the release, so the difference measured below is one backward step with no
    // forward step to cancel it.
    const float y = b.local("Machine").y;
    b.world->frame();
    EXPECT_TRUE(b.sound("V2").isPlaying());
    EXPECT_EQ(b.sound("V2").playCount(), plays + 1);
    EXPECT_NEAR(b.local("Machine").y, y - 2 * dt, 1e-4f);
}

// ---- the stage sequence -------------------------------------------------------

TEST(BrdgconsSequence, StartShowsTheDrivingPanel) {
    // MainFor and PFor are inactive in the scene text, so seeing them here proves that the start
    // step showed them.
    Bridge b;
    EXPECT_TRUE(b.shown("MainFor"));
    EXPECT_TRUE(b.shown("PFor"));
    EXPECT_FALSE(b.machine().forw);
    EXPECT_FALSE(b.machine().back);
    EXPECT_EQ(jackscrpt::pl.get(), b.at("Jack").getComponent<jackscrpt>());
}

// Walks through the whole building sequence in its intended order. Each stage relies on what the
// one before left behind, such as the camera and panel in view and the log count, so a stage
// cannot be moved or taken out without adjusting the later expectations.
TEST(BrdgconsSequence, StopByStopToThePanelPicked) {
    Bridge b;
    // This is the placed jack's own Animator, carrying "jeckani" and "jeckoff". The "jack"
    // parameter is on JackAnim and is read through jackParameter().
    croc::Animator& jackAnimator = *b.at("Jack").getComponent<croc::Animator>();

    // 1: the first jack stop.
    b.call("forward");
    // Forward is held while the stop is met, so the cleared flag checked below is the work of the
    // stop and not just its starting value.
    b.place("Machine", {0, 10, 0});
    // A stop hides itself when met, which keeps it from firing again if the machine passes the
    // same place later.
    EXPECT_FALSE(b.shown("StopJack"));
    EXPECT_TRUE(b.jackParameter());
    EXPECT_TRUE(b.shown("JackFor"));
    EXPECT_TRUE(b.shown("JackF"));
    EXPECT_FALSE(b.shown("MainFor"));
    EXPECT_FALSE(b.machine().forw);
    EXPECT_TRUE(b.shown("JackCube"));
    EXPECT_EQ(b.world->log().count("jack"), 1u);
    EXPECT_FALSE(b.shown("Cam1"));
    EXPECT_TRUE(b.shown("Cam2"));

    // 2: the first jack placed; 2 s later the driving camera and panel return.
    b.call("forward1");
    // The two targets are 10 m apart, at z = 50 and z = 60, and their colliders are 1 m wide, so
    // the jack touches only the first. Placing it also releases the carrier's button, which the
    // jack does through the machine named in its field a.
    b.place("Jack", {300, 0, 50});
    EXPECT_TRUE(jackAnimator.getBool("jeckani"));
    EXPECT_FALSE(b.shown("JackFor"));
    EXPECT_FALSE(b.machine().forw1);
    EXPECT_FALSE(b.sound("V3").isPlaying());
    EXPECT_FALSE(b.shown("JackCube"));
    EXPECT_TRUE(b.shown("JackTarget")) << "the first target stays";
    // 1.9 s and then 0.2 s more bracket the 2 s delay: nothing may have returned after the first
    // wait, and everything must have after the second.
    b.seconds(1.9f);
    EXPECT_TRUE(b.shown("Cam2"));
    EXPECT_FALSE(b.shown("MainFor"));
    b.seconds(0.2f);
    EXPECT_TRUE(b.shown("Cam1"));
    EXPECT_FALSE(b.shown("Cam2"));
    EXPECT_TRUE(b.shown("MainFor"));
    // The delayed step also swaps the jack models. It leaves the same objects shown and hidden as
    // the win operation, which is tested on its own further down.
    EXPECT_TRUE(b.shown("Jeck12"));
    EXPECT_FALSE(b.shown("Jeck1"));
    EXPECT_TRUE(b.shown("JeckCube"));

    // 3: the second jack stop puts jeck1 at its pose.
    b.place("Machine", {0, 20, 0});
    EXPECT_FALSE(b.shown("StopJack1"));
    EXPECT_TRUE(b.shown("JackFor"));
    EXPECT_FALSE(b.shown("MainFor"));
    EXPECT_TRUE(b.shown("Jeck1"));
    // Exact comparison is right here, as the pose is assigned from constants and not reached by
    // movement. The panel operation later gives the same object a different pose.
    EXPECT_EQ(b.local("Jeck1"), Vec3(0.396f, 0.349f, 3.37f));
    EXPECT_FALSE(b.shown("Jeck12"));
    // The count runs over the whole world's log, so the second stop brings it to two.
    EXPECT_EQ(b.world->log().count("jack"), 2u);
    EXPECT_TRUE(b.shown("Cam2"));
    EXPECT_TRUE(b.shown("JackCube2"));

    // 4: the second jack placed; its target goes, the driving panel returns in 2 s.
    b.place("Jack", {300, 0, 60});
    EXPECT_TRUE(b.shown("Jeck13"));
    EXPECT_FALSE(b.shown("Jeck1"));
    EXPECT_TRUE(b.shown("JeckCube2"));
    EXPECT_FALSE(b.shown("JackFor"));
    EXPECT_FALSE(b.shown("JackCube2"));
    EXPECT_FALSE(b.shown("JackTarget2"));
    // The placing frame plus 2.1 s is just over the 2 s delay. The next stop must wait for this,
    // or the late return would bring Cam1 and MainFor back over the lift stage.
    b.seconds(2.1f);
    EXPECT_TRUE(b.shown("MainFor"));
    EXPECT_TRUE(b.shown("Cam1"));

    // 5: the lift stop.
    b.place("Machine", {0, 30, 0});
    EXPECT_FALSE(b.shown("StopLift"));
    EXPECT_FALSE(b.shown("Cam1"));
    EXPECT_TRUE(b.shown("Cam3"));
    EXPECT_TRUE(b.shown("CubeControl"));
    EXPECT_TRUE(b.shown("BrdgCube"));
    EXPECT_FALSE(b.shown("MainFor"));
    EXPECT_FALSE(b.shown("PFor"));
    EXPECT_TRUE(b.shown("BlockUp"));
    EXPECT_TRUE(b.shown("PBack"));

    // 6: the lift is done.
    b.call("up1");
    // One step has to run so that V1 is really playing; otherwise the silence expected after the
    // panel operation would prove nothing.
    b.world->frame();
    // Ends the lift stage: it releases the lift, returns the driving view, swaps the jack models
    // and shows the panel to fetch.
    b.call("panel");
    EXPECT_TRUE(b.shown("Jeck1"));
    EXPECT_EQ(b.local("Jeck1"), Vec3(0.4f, 0.35f, 0.7f));
    EXPECT_TRUE(b.shown("MainFor"));
    EXPECT_FALSE(b.shown("CubeControl"));
    EXPECT_FALSE(b.shown("Cam3"));
    EXPECT_TRUE(b.shown("Cam1"));
    EXPECT_FALSE(b.shown("Jeck13"));
    EXPECT_TRUE(jackAnimator.getBool("jeckoff"));
    EXPECT_FALSE(b.machine().up);
    EXPECT_FALSE(b.sound("V1").isPlaying());
    // The lift is put back at a fixed pose whatever height it had reached. Its y of -0.86 lies
    // between the bounds -1.5 and -0.82, so both lift buttons work again from there.
    EXPECT_EQ(b.local("Lift"), Vec3(1.2f, -0.86f, 0.64f));
    EXPECT_TRUE(b.shown("PanelPickCube"));
    EXPECT_TRUE(b.shown("BrdgePanel"));

    // 7: the panel stop.
    b.place("Machine", {0, 40, 0});
    EXPECT_FALSE(b.shown("MainFor"));
    EXPECT_FALSE(b.shown("StopPanel"));
    EXPECT_TRUE(b.shown("CubeControl"));
    EXPECT_TRUE(b.shown("Cam3"));
    EXPECT_FALSE(b.shown("Cam1"));
    EXPECT_FALSE(b.shown("PBack"));

    // 8: the panel picked.
    b.call("down1");
    // The lift's own trigger meets PickUp here, so this stage is started by brdpick and not by a
    // stop on the machine's road. Down is held to show that the pick releases it.
    b.place("Lift", {200, 20, 0});
    EXPECT_TRUE(b.shown("Deck1"));
    EXPECT_FALSE(b.shown("Deck2"));
    // Clears the parameter that has been set since the first jack stop.
    EXPECT_FALSE(b.jackParameter());
    EXPECT_TRUE(b.shown("PFor"));
    EXPECT_FALSE(b.machine().down);
    EXPECT_FALSE(b.sound("V1").isPlaying());
    // The pick returns the lift to the same pose as the panel operation, which also takes it away
    // from PickUp.
    EXPECT_EQ(b.local("Lift"), Vec3(1.2f, -0.86f, 0.64f));
    EXPECT_TRUE(b.shown("MainFor"));
    EXPECT_FALSE(b.shown("CubeControl"));
    EXPECT_FALSE(b.shown("Cam3"));
    EXPECT_TRUE(b.shown("Cam1"));
    EXPECT_EQ(b.local("CubePanels"), Vec3(-3.49f, 49.01f, 0.01f));
    EXPECT_FALSE(b.shown("BrdgCube"));
    EXPECT_TRUE(b.shown("BrgeFirstCube"));

    // Longer than the 2 s delay, so an action still pending from an earlier stage would run and
    // log its error before the count is read.
    b.seconds(3);
    EXPECT_EQ(b.world->log().engineCount(), 0u);
}

// Reaches a stop by driving instead of being placed on it. The stop must end only the machine's
// movement: the flags of the lift and the carrier are left alone, and a new press drives on.
TEST(BrdgconsSequence, DrivingIntoAStopStopsTheMachineWhileTheButtonIsHeld) {
    Bridge b;
    b.at("Machine").transform().setPosition({0, 8, 0});
    // The lift and the carrier start low so that they are still moving after the first second: the
    // lift needs 1.36 s for 0.68 m at 0.5 m/s, and the carrier 4.92 s for 9.84 m at 2 m/s.
    b.at("Lift").transform().setLocalPosition({200, -1.5f, 0});
    b.at("Carrier").transform().setLocalPosition({100, 0, 2});
    b.call("up1");
    b.call("forward1");
    b.call("forward");
    b.seconds(1);  // 2 m/s from y = 8 meets the stop at y = 10 within the second
    ASSERT_FALSE(b.shown("StopJack"));
    EXPECT_FALSE(b.machine().forw);
    EXPECT_FALSE(b.sound("V2").isPlaying());
    const float y = b.local("Machine").y;
    // Two 1 m cubes touch when their centres are 1 m apart, so the machine halts near y = 9, after
    // about half a second, and never reaches the stop's centre.
    EXPECT_LT(y, 10);

    EXPECT_TRUE(b.machine().up) << "the lift and the carrier keep their buttons";
    EXPECT_TRUE(b.machine().forw1);
    const Vec3 lift = b.local("Lift");
    const Vec3 carrier = b.local("Carrier");
    b.world->frame();
    EXPECT_GT(b.local("Lift").y, lift.y);
    EXPECT_GT(b.local("Carrier").z, carrier.z);

    b.world->frames(30);
    EXPECT_EQ(b.local("Machine").y, y) << "still until the button is pressed again";
    // The stop is hidden by now, so although the machine still stands where they met, nothing
    // clears the flag again.
    b.call("forward");
    b.world->frame();
    EXPECT_NEAR(b.local("Machine").y, y + 2 * dt, 1e-4f);
}

// The stages keep no counter of their progress: each stop or target acts on contact alone. Meeting
// them in the order panel, lift, second target, first jack stop must still do each one's work
// without an engine error.
TEST(BrdgconsSequence, AStopMetOutOfOrderActsAllTheSame) {
    Bridge b;
    b.place("Machine", {0, 40, 0});  // the panel stop, first
    EXPECT_FALSE(b.shown("StopPanel"));
    EXPECT_TRUE(b.shown("Cam3"));
    EXPECT_TRUE(b.shown("CubeControl"));
    EXPECT_FALSE(b.shown("Cam1"));

    b.place("Machine", {0, 30, 0});  // then the lift stop
    EXPECT_FALSE(b.shown("StopLift"));
    // No jack stop has been met yet, so the parameter does not depend on one.
    EXPECT_TRUE(b.jackParameter());
    EXPECT_TRUE(b.shown("BrdgCube"));
    EXPECT_TRUE(b.shown("PBack"));

    b.place("Jack", {300, 0, 60});  // the second target before any jack stop
    EXPECT_TRUE(b.shown("Jeck13"));
    EXPECT_FALSE(b.shown("JackTarget2"));
    b.place("Machine", {0, 10, 0});  // the first jack stop, last
    // Checked one frame after the stop is met, well before the 2 s delay started by the second
    // target can bring Cam1 and the driving panel back.
    EXPECT_TRUE(b.shown("JackFor"));
    EXPECT_TRUE(b.shown("Cam2"));
    // Only the jack stop adds this line; the panel and lift stops met earlier do not.
    EXPECT_EQ(b.world->log().count("jack"), 1u);
    EXPECT_EQ(b.world->log().engineCount(), 0u);
}

TEST(BrdgconsSequence, AStopFiresOnce) {
    Bridge b;
    b.place("Machine", {0, 10, 0});
    // Moving away first ends the contact, so coming back would count as a new one if the stop were
    // still active.
    b.place("Machine", {0, 0, 0});
    b.place("Machine", {0, 10, 0});
    EXPECT_EQ(b.world->log().count("jack"), 1u);
}

// Shows how far the operation gets when the jack it needs is gone. The error ends it halfway, and
// the steps already done are not undone.
TEST(BrdgconsSequence, PanelWithoutAJackStopsAtTheMissingJackAndLogsIt) {
    Bridge b;
    b.world->destroy(b.at("Jack"));
    // Lets the destruction take effect before the operation looks for the jack.
    b.world->frame();
    // The start step has shown this panel, so it is hidden first to make its return visible.
    b.at("MainFor").setActive(false);
    EXPECT_FALSE(b.world->callOperation(b.machine(), "panel"));
    EXPECT_EQ(b.world->log().engineCount(), 1u);
    EXPECT_TRUE(b.shown("MainFor")) << "what comes before the jack is done";
    EXPECT_FALSE(b.shown("BrdgePanel")) << "what comes after it is not";
    b.world->frames(3);
    // The failure belongs to the one call; later frames do not repeat it.
    EXPECT_EQ(b.world->log().engineCount(), 1u);
}

// ---- the jack's own operations -------------------------------------------------

TEST(JackscrptAnim, PlaysTheJackBackwardsAndLogs) {
    Bridge b;
    ASSERT_TRUE(b.world->callOperation(*jackscrpt::pl, "Anim"));
    croc::LegacyAnimation& take = *b.at("Jack").getComponent<croc::LegacyAnimation>();
    EXPECT_FLOAT_EQ(take.speed("Take 001"), -1);
    EXPECT_TRUE(take.isPlaying("Take 001"));
    EXPECT_TRUE(b.world->log().contains("control"));
}

TEST(JackscrptAnim, MainAndWinBringBackTheDrivingPanel) {
    Bridge b;
    b.at("MainFor").setActive(false);
    ASSERT_TRUE(b.world->callOperation(*jackscrpt::pl, "main"));
    EXPECT_TRUE(b.shown("MainFor"));
    // Hidden again and Jeck1 shown, so that each change made by win can be told apart from what
    // main or the scene left behind.
    b.at("MainFor").setActive(false);
    b.at("Jeck1").setActive(true);
    ASSERT_TRUE(b.world->callOperation(*jackscrpt::pl, "win"));
    EXPECT_TRUE(b.shown("MainFor"));
    EXPECT_TRUE(b.shown("Jeck12"));
    EXPECT_FALSE(b.shown("Jeck1"));
    EXPECT_TRUE(b.shown("JeckCube"));
}

// ---- the wheels ----------------------------------------------------------------

TEST(TianicontrolWheels, ParametersFollowTheDrivingFlagsWhateverTheButtonsSet) {
    Bridge b;
    croc::Animator& wheels = *b.at("Wheels").getComponent<croc::Animator>();
    tianicontrol& control = *b.at("Wheels").getComponent<tianicontrol>();
    struct Case {
        bool forw, back;
        const char* button;
    };
    // The four cases cover every combination of the two flags.
    const Case cases[] = {{true, false, "backwar"},
                          {false, true, "forwar"},
                          {true, true, "forwarfals"},
                          {false, false, "backwar"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set directly on the machine, so the result does not depend on its own buttons. The few
        // steps it drives meanwhile are far too short to reach the first stop at y = 10.
        b.machine().forw = c.forw;
        b.machine().back = c.back;
        ASSERT_TRUE(b.world->callOperation(control, c.button));
        b.world->frame();
        EXPECT_EQ(wheels.getBool("tire"), c.forw);
        EXPECT_EQ(wheels.getBool("back"), c.back);
    }
}

// Contact with an object tagged "solid" turns the wheels' Animator on, and losing it turns it off.
// Landing a second time shows that switching off is not final.
TEST(TianicontrolWheels, TheAnimationRunsOnlyOnSolidGround) {
    Bridge b;
    croc::Animator& wheels = *b.at("Wheels").getComponent<croc::Animator>();
    b.place("Wheels", {400, 0, 50});
    // place() covers the frame in which the contact begins; the Animator is switched on by the
    // contact lasting into the following step, so one more frame is needed.
    b.world->frame();  // the stay of the next step
    EXPECT_TRUE(wheels.enabled());
    b.place("Wheels", {400, 0, 0});
    // Leaving is handled within the frame that place() runs, so there is no extra frame here.
    EXPECT_FALSE(wheels.enabled());
    b.place("Wheels", {400, 0, 50});
    b.world->frame();
    EXPECT_TRUE(wheels.enabled());
}

// ---- scene check ----------------------------------------------------------------

TEST(BridgeSceneCheck, NamesTheMissingStopsTargetsAndParts) {
    // Each component in this scene lacks something different. The stop tagged "jack1" is there on
    // purpose: that tag must be absent from the machine's list of missing ones, while "jack",
    // "lastjeck" and "panelpick" are named.
    croc::SceneLibrary library;
    library.add({"bridge"}, R"({ "objects": [
      { "name": "Machine", "components": [ { "type": "brdgcons", "fields": { "Y": "Machine" } } ] },
      { "name": "Stop", "tag": "jack1" },
      { "name": "Jack", "components": [ { "type": "jackscrpt" }, { "type": "Animator" } ] },
      { "name": "Lift", "components": [ { "type": "brdpick" } ] },
      { "name": "Wheels", "components": [ { "type": "tianicontrol", "fields": { "a": "Machine" } } ] }
    ]})");
    const croc::CheckReport report = croc::checkScenes(library, [] { return croc::test::makeWorld(); });
    // The list must match completely, in any order, so an additional problem fails the test as
    // surely as a missing one. Rewording a message in a component's check means changing it here
    // too.
    EXPECT_THAT(
        report.problems,
        ::testing::UnorderedElementsAre(
            "<memory:bridge>: brdgcons on 'Machine': no object is tagged \"jack\", \"lastjeck\", "
            "\"panelpick\"",
            "<memory:bridge>: brdgcons on 'Machine': the carrier X, the machine Y and the lift Z are all "
            "needed to move",
            "<memory:bridge>: jackscrpt on 'Jack': no object is tagged \"jack\", \"jack2\"",
            "<memory:bridge>: jackscrpt on 'Jack': no LegacyAnimation on the jack",
            "<memory:bridge>: jackscrpt on 'Jack': a names no brdgcons: a placed jack cannot end its "
            "placement",
            "<memory:bridge>: brdpick on 'Lift': no object is tagged \"panelpick2\"",
            "<memory:bridge>: tianicontrol on 'Wheels': no Animator on the wheels",
            "<memory:bridge>: tianicontrol on 'Wheels': no object is tagged \"solid\""));
}

// Guards the scene shared by the tests above: if a component's check starts to require another tag
// or part, this fails until bridgeScene provides it.
TEST(BridgeSceneCheck, TheTestSceneHasNoProblem) {
    croc::SceneLibrary library;
    library.add({"bridge"}, bridgeScene);
    const croc::CheckReport report = croc::checkScenes(library, [] { return croc::test::makeWorld(); });
    EXPECT_THAT(report.problems, ::testing::IsEmpty());
}

}  // namespace
}  // namespace croc::game::test
