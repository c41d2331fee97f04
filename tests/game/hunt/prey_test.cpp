// Prey and bystanders: the wandering animal and its turn-around, people on
// their circuits fleeing the crocodile, idle people waking, proximity groups
// and the light that follows the crocodile.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/nav/nav_agent.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/hunt/agent_script.hpp"
#include "game/hunt/animalmov.hpp"
#include "game/hunt/enmemyonoff.hpp"
#include "game/hunt/hiphop.hpp"
#include "game/hunt/light.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::SceneObject;
using croc::Vec3;
using croc::World;

// One physics step per frame, with the physics module whether or not the engine registers it yet.
croc::WorldOptions preyOptions() {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    return o;
}

std::unique_ptr<World> preyWorld(const std::string& json) {
    return croc::test::worldWithScene(json, preyOptions());
}

// A wrong path throws with the path in the message, so the test fails with a clear cause instead
// of dereferencing null.
SceneObject& object(World& w, const char* path) {
    SceneObject* o = w.findPath(path);
    if (o == nullptr) throw std::runtime_error(std::string("no object ") + path);
    return *o;
}

// Finds a component by object path and type. It throws when the object exists but lacks the
// component, so callers can bind the result to a reference.
template <class T>
T& on(World& w, const char* path) {
    T* c = object(w, path).getComponent<T>();
    if (c == nullptr) throw std::runtime_error(std::string("no component on ") + path);
    return *c;
}

// Matches any part of an entry's text, so a test can name the component, object and field without
// repeating the whole message.
bool logged(World& w, const std::string& part) {
    for (const auto& e : w.log().entries())
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

// ---- animalmov -------------------------------------------------------------

// A cow in a pen: fences across z = 3 and z = -3, standing on ground tagged "terrian1".
const char* penScene = R"({ "objects": [
  { "name": "Ground", "tag": "terrian1", "position": [0, -0.5, 0],
    "components": [ { "type": "BoxCollider", "fields": { "size": [100, 1.2, 100] } } ] },
  { "name": "FenceNorth", "tag": "fence", "position": [0, 0, 3],
    "components": [ { "type": "BoxCollider", "fields": { "size": [10, 2, 0.2] } } ] },
  { "name": "FenceSouth", "tag": "fence", "position": [0, 0, -3],
    "components": [ { "type": "BoxCollider", "fields": { "size": [10, 2, 0.2] } } ] },
  { "name": "Cow", "position": [0, 0.5, 0], "components": [
      { "type": "RigidBody", "fields": { "useGravity": false } },
      { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } },
      { "type": "animalmov", "fields": { "Y": "Cow" } } ] }
]})";

TEST(Animalmov, WalksForwardAtHalfAMetreASecondAndTheGroundDoesNotTurnIt) {
    auto w = preyWorld(penScene);
    SceneObject& cow = object(*w, "Cow");
    // The ground's top is at -0.5 + 0.6 = 0.1 and the cow's underside at 0.5 - 0.5 = 0, so they
    // overlap from the first step. At 0.5 m/s, 2 s gives the 1 m checked below.
    w->step(2);  // touching the ground all along
    EXPECT_NEAR(cow.transform().position().z, 1.0f, 1e-4);
    EXPECT_NEAR(cow.transform().position().x, 0.0f, 1e-6);
    EXPECT_NEAR(cow.transform().localEulerAngles().y, 0.0f, 1e-3);
}

TEST(Animalmov, TurnsAboutAtEachFenceAndWalksBackAtTheSameSpeed) {
    auto w = preyWorld(penScene);
    SceneObject& cow = object(*w, "Cow");
    // Its front (z + 0.5) meets the north fence's face (z = 2.9) after 4.8 s.
    w->step(4.6);
    // After 4.6 s the centre is at 2.3 and the front at 2.8, still 0.1 short of the fence's face
    // at 2.9.
    EXPECT_NEAR(cow.transform().localEulerAngles().y, 0.0f, 1e-3);
    // Now 4.9 s have passed, just beyond the 4.8 s needed to touch, so the turn must have
    // happened.
    w->step(0.3);
    EXPECT_NEAR(cow.transform().localEulerAngles().y, 180.0f, 1e-3);
    // The exact turning point depends on the step in which contact is found, so the way back is
    // measured from the position read here.
    const float turnedAt = cow.transform().position().z;
    w->step(2);
    EXPECT_NEAR(cow.transform().position().z, turnedAt - 1.0f, 1e-3);  // back the way it came
    EXPECT_NEAR(cow.transform().localEulerAngles().x, 0.0f, 1e-3);
    EXPECT_NEAR(cow.transform().localEulerAngles().z, 0.0f, 1e-3);

    // The south fence turns it again, so it stays in the pen.
    float minZ = 10, maxZ = -10;
    // Contact happens with the centre near 2.4 on either side. Following the extremes over many
    // frames catches a cow that turns twice at one fence and walks through it.
    for (int i = 0; i < 60 * 50; ++i) {
        w->frame();
        minZ = std::min(minZ, cow.transform().position().z);
        maxZ = std::max(maxZ, cow.transform().position().z);
    }
    EXPECT_GT(minZ, -3.0f);
    EXPECT_LT(maxZ, 3.0f);
    // Staying in the pen is not enough, since a cow stuck in the middle would pass. Reaching below
    // -2 shows that it really walked to the south fence.
    EXPECT_LT(minZ, -2.0f);
}

TEST(Animalmov, TheTurnKeepsOnlyTheYaw) {
    auto w = preyWorld(R"({ "objects": [
      { "name": "Wall", "position": [0, 0, 1.2], "components": [ { "type": "BoxCollider", "fields": { "size": [4, 4, 0.2] } } ] },
      { "name": "Goat", "rotation": [10, 30, 5], "components": [
          { "type": "RigidBody", "fields": { "useGravity": false } },
          { "type": "SphereCollider", "fields": { "radius": 1.2 } },
          { "type": "animalmov", "fields": { "Y": "Goat" } } ] }
    ]})");
    // The sphere reaches z = 1.2 and the wall's near face is at 1.1, so they touch at once. The
    // wall has no tag, which shows that the turn does not depend on the "fence" tag.
    w->frame();
    const Vec3 e = object(*w, "Goat").transform().localEulerAngles();
    // The pitch of 10 and the roll of 5 from the scene are both dropped by the turn.
    EXPECT_NEAR(e.x, 0.0f, 1e-3);
    EXPECT_NEAR(e.y, 210.0f, 1e-3);  // 30 - 180, read back in 0..360
    EXPECT_NEAR(e.z, 0.0f, 1e-3);
}

// Under a turned and scaled parent it walks along its own forward in the world at its
// speed, whatever turns: the parent, the animal, or a new frame time.
TEST(Animalmov, UnderAParentItWalksItsWorldForwardAfterEveryTurn) {
    // The parent's uneven scale and the two yaws, 30 and 20, make local and world movement differ.
    // A step taken in the parent's space would be stretched or shortened by the scale and miss the
    // expected distance.
    auto w = preyWorld(R"({ "objects": [
      { "name": "Herd", "rotation": [0, 30, 0], "scale": [2, 1, 0.5], "children": [
          { "name": "Cow", "rotation": [0, 20, 0], "components": [ { "type": "animalmov", "fields": { "Y": "Herd/Cow" } } ] } ] }
    ]})");
    croc::Transform& cow = object(*w, "Herd/Cow").transform();
    croc::Transform& herd = object(*w, "Herd").transform();
    // This frame gets the components started, so the measurements begin with an animal that is
    // already walking.
    w->frame();
    // Compares each frame's world movement with the forward direction read before that frame.
    // Three frames are checked so that both the first frame after a change and the ones that
    // follow must be right.
    auto walksForward = [&](const char* when) {
        for (int i = 0; i < 3; ++i) {
            const Vec3 before = cow.position(), forward = cow.forward();
            w->frame();
            // The time is read after the frame has run, so it is the duration of the step just
            // measured, even after the frame time has been changed.
            const float step = animalmov::walkSpeed * w->clock().deltaTime();
            const Vec3 moved = cow.position() - before;
            EXPECT_NEAR(moved.x, forward.x * step, 1e-5) << when;
            EXPECT_NEAR(moved.z, forward.z * step, 1e-5) << when;
        }
    };
    walksForward("at the start");
    // From here on each change touches one input of the world step: parent rotation, parent
    // position, parent scale, the animal's own rotation, then the frame time. A result remembered
    // from before any of them would show up here.
    herd.rotate({0, 90, 0});
    walksForward("after the parent turned");
    herd.setLocalPosition({5, 0, 5});
    walksForward("after the parent moved");
    herd.setLocalScale({1, 1, 3});
    walksForward("after the parent was scaled");
    cow.setLocalEulerAngles({0, 200, 0});
    walksForward("after the animal turned");
    // A longer frame must give a longer step: at 0.5 m/s and 1/30 s it is about 0.0167 m.
    w->clock().setFrameTime(1.0 / 30);
    walksForward("at another frame time");
}

TEST(Animalmov, WithoutYItLogsTheMissingFieldAndTheRestGoesOn) {
    auto w = preyWorld(R"({ "objects": [
      { "name": "Stray", "components": [ { "type": "animalmov" } ] },
      { "name": "Cow", "components": [ { "type": "animalmov", "fields": { "Y": "Cow" } } ] }
    ]})");
    w->step(1);
    // The entry names the component, its object, the phase and the empty field, which is what a
    // level author needs to find the mistake.
    EXPECT_TRUE(logged(*w, "animalmov on 'Stray' in frame: field 'Y'"));
    // The fault on Stray stays with Stray: the cow in the same scene still covers 0.5 m in its
    // second.
    EXPECT_NEAR(object(*w, "Cow").transform().position().z, 0.5f, 1e-4);
}

// ---- agent_script ----------------------------------------------------------

// A person whose every destination is where it stands, so only its speed and
// its running show; the crocodile waits far away.
const char* standingPersonScene = R"({
  "assets": { "clips": { "scream": { "length": 0.5 } } },
  "objects": [
  { "name": "Spot", "position": [0, 0, 0] },
  { "name": "Person", "components": [
      { "type": "NavAgent", "fields": { "speed": 1 } },
      { "type": "Animator" },
      { "type": "AudioSource", "fields": { "clip": "scream" } },
      { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 2 } },
      { "type": "agent_script", "fields": {
          "target_0": "Spot", "target_1": "Spot", "target_2": "Spot", "target_3": "Spot", "scream": "Person" } } ] },
  { "name": "Croc", "tag": "Player", "position": [50, 0, 0],
    "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] },
  { "name": "Cow", "tag": "cow", "position": [-50, 0, 0],
    "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] }
]})";

class PersonTest : public ::testing::Test {
  protected:
    // The world must stay the first member. The references below are initialised in order of
    // declaration and point into its objects.
    std::unique_ptr<World> w = preyWorld(standingPersonScene);
    croc::NavAgent& agent = on<croc::NavAgent>(*w, "Person");
    croc::Animator& animator = on<croc::Animator>(*w, "Person");
    croc::AudioSource& scream = on<croc::AudioSource>(*w, "Person");
    agent_script& person = on<agent_script>(*w, "Person");
    SceneObject& croc = object(*w, "Croc");

    bool running() const { return animator.getBool("run"); }
    // The person's volume has radius 2 and the crocodile radius 0.5, so they meet below a distance
    // of 2.5: x = 1 is inside and x = 50 far outside.
    void crocAt(float x) { croc.transform().setPosition({x, 0, 0}); }
};

TEST_F(PersonTest, TakesItsAgentAndAnimatorFromItsOwnObject) {
    // The scene sets neither field, so both references must have been filled in by the script
    // itself.
    EXPECT_EQ(person.agent.get(), &agent);
    EXPECT_EQ(person.animator.get(), &animator);
    EXPECT_EQ(person.a, 0);
}

TEST_F(PersonTest, RunsAndScreamsWhileTheCrocodileIsNearAndCalmsDown3sAfterItLeaves) {
    w->step(1);
    EXPECT_FLOAT_EQ(agent.speed, 1);  // the scene's walk speed until the crocodile comes near
    EXPECT_FALSE(running());

    crocAt(1);
    // Entering and staying are separate steps with different effects: entering sets speed 3 and
    // the running flag, but the scream starts only with the first stay step.
    w->frame();  // enter
    EXPECT_FLOAT_EQ(agent.speed, 3);
    EXPECT_TRUE(running());
    EXPECT_FALSE(scream.isPlaying());

    w->frame();  // stay
    EXPECT_FLOAT_EQ(agent.speed, 2.5f);
    EXPECT_TRUE(scream.isPlaying());
    w->step(0.3);
    // The clip lasts 0.5 s, so 0.3 s later the first scream is still playing and further stay
    // steps must not start it over.
    EXPECT_EQ(scream.playCount(), 1);  // not restarted while it plays
    w->step(1.7);
    EXPECT_FLOAT_EQ(agent.speed, 2.5f);
    EXPECT_TRUE(running());
    // About 2 s of staying would fit four screams of 0.5 s. Asking for three leaves room for the
    // gap between one ending and the next starting.
    EXPECT_GE(scream.playCount(), 3);  // started again each time it had finished

    crocAt(50);
    w->frame();  // leave
    // The delay is measured from the frame in which the crocodile left, not from the moment it was
    // moved.
    const double leftAt = w->clock().time();
    EXPECT_FLOAT_EQ(agent.speed, 2.5f);
    w->step(2.9);
    EXPECT_FLOAT_EQ(agent.speed, 2.5f);
    EXPECT_TRUE(running());
    // The four-second limit ends the loop if the calm-down never comes, so the test fails on the
    // checks below instead of hanging.
    while (running() && w->clock().time() < leftAt + 4)
        w->frame();
    EXPECT_NEAR(w->clock().time() - leftAt, 3.0, 0.021);
    // The person does not return to the scene's speed of 1: the calm-down sets 1.5, and that speed
    // then stays.
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);
    w->step(2);
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);
    EXPECT_FALSE(running());
}

TEST_F(PersonTest, TheCrocodileBackWithin3sIsOutrunAgainAfterThePendingCalmDown) {
    crocAt(1);
    w->step(0.5);
    crocAt(50);
    w->frame();  // leave: "runfalse" is due 3 s from now
    const double leftAt = w->clock().time();
    w->step(1);
    // The crocodile is back after 1 s. Entering again does not cancel the pending "runfalse",
    // which still falls due 3 s after leaving, about 2 s from here.
    crocAt(1);
    w->frame();  // enter again
    EXPECT_FLOAT_EQ(agent.speed, 3);
    while (running() && w->clock().time() < leftAt + 4)
        w->frame();
    EXPECT_NEAR(w->clock().time() - leftAt, 3.0, 0.021);
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);  // the pending call still ran
    w->frame();                          // the next step inside the volume
    // The calm-down lasts only until the next stay step, which sets both the fleeing speed and the
    // running flag again.
    EXPECT_FLOAT_EQ(agent.speed, 2.5f);
    EXPECT_TRUE(running());
}

TEST_F(PersonTest, OtherAnimalsInTheVolumeChangeNothing) {
    // The cow has a collider of the same size as the crocodile's and stands as close, so only its
    // tag can make the difference.
    object(*w, "Cow").transform().setPosition({1, 0, 0});
    w->step(1);
    EXPECT_FLOAT_EQ(agent.speed, 1);
    EXPECT_FALSE(running());
    EXPECT_EQ(scream.playCount(), 0);
}

TEST_F(PersonTest, CallsDoesNothing) {
    EXPECT_TRUE(w->callOperation(person, "calls"));
    EXPECT_FLOAT_EQ(agent.speed, 1);
    EXPECT_EQ(person.a, 0);
    // This call does change the speed, which shows that operations reach the component and that
    // the unchanged values above come from "calls" itself.
    EXPECT_TRUE(w->callOperation(person, "runfalse"));
    EXPECT_FLOAT_EQ(agent.speed, 1.5f);
}

// A person walking a square: waypoint volume N sits on destination N - 1, so
// meeting it sends the person on to the next corner (W4 back to the first).
const char* circuitScene = R"({ "objects": [
  { "name": "T0", "position": [6, 0, 0] },
  { "name": "T1", "position": [6, 0, 6] },
  { "name": "T2", "position": [0, 0, 6] },
  { "name": "T3", "position": [0, 0, 0] },
  { "name": "W1", "position": [6, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "W2", "position": [6, 0, 6], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "W3", "position": [0, 0, 6], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "W4", "position": [0, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "Person", "position": [3, 0, 0], "components": [
      { "type": "NavAgent", "fields": { "speed": 3 } },
      { "type": "Animator" },
      { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } },
      { "type": "agent_script", "fields": {
          "target_0": "T0", "target_1": "T1", "target_2": "T2", "target_3": "T3",
          "target1": "W1", "target2": "W2", "target3": "W3", "target4": "W4" } } ] }
]})";

TEST(AgentScript, WalksTheCircuitOfItsFourDestinationsAndStartsOverAfterTheFourth) {
    auto w = preyWorld(circuitScene);
    agent_script& person = on<agent_script>(*w, "Person");
    croc::NavAgent& agent = on<croc::NavAgent>(*w, "Person");
    // The list starts with the initial index and grows only when the index changes, so it records
    // the order of the corners and not the time spent between them.
    std::vector<int> seen{person.a};
    // Seven entries take six corner meetings, at most about 3 + 5 * 6 = 33 m, or 11 s at speed 3.
    // The 30 s limit only keeps a stuck walker from looping forever.
    while (seen.size() < 7 && w->clock().time() < 30) {
        w->frame();
        if (person.a != seen.back()) seen.push_back(person.a);
    }
    EXPECT_THAT(seen, ::testing::ElementsAre(0, 1, 2, 3, 0, 1, 2));
    // The last index seen is 2, so the agent must be heading for T2. The index and the destination
    // have to stay in step.
    EXPECT_EQ(agent.destination(), object(*w, "T2").transform().position());
}

TEST(AgentScript, ADestinationIndexOutsideTheCircuitChangesNothing) {
    auto w = preyWorld(circuitScene);
    agent_script& person = on<agent_script>(*w, "Person");
    croc::NavAgent& agent = on<croc::NavAgent>(*w, "Person");
    w->frame();
    EXPECT_EQ(agent.destination(), Vec3(6, 0, 0));
    person.a = 7;
    // T0 is moved while the index is 7, so the old destination and T0's position differ. Had 7
    // been treated as index 0, the agent would now head for -4.
    object(*w, "T0").transform().setPosition({-4, 0, 0});
    w->frame();
    EXPECT_EQ(agent.destination(), Vec3(6, 0, 0));
    person.a = 0;
    w->frame();
    EXPECT_EQ(agent.destination(), Vec3(-4, 0, 0));  // followed again, every frame
}

TEST(AgentScript, AMissingDestinationIsLoggedAndTheRestOfTheLevelGoesOn) {
    auto w = preyWorld(R"({ "objects": [
      { "name": "Lost", "components": [ { "type": "NavAgent" }, { "type": "Animator" },
          { "type": "agent_script" } ] },
      { "name": "Cow", "components": [ { "type": "animalmov", "fields": { "Y": "Cow" } } ] }
    ]})");
    w->step(1);
    // The phase in the message is "after frame", because that is where the script reads its
    // destination, unlike animalmov, which moves in "frame".
    EXPECT_TRUE(logged(*w, "agent_script on 'Lost' in after frame: field 'target_0'"));
    EXPECT_NEAR(object(*w, "Cow").transform().position().z, 0.5f, 1e-4);
}

// ---- hiphop ----------------------------------------------------------------

const char* dancerScene = R"({ "objects": [
  { "name": "Far", "position": [10, 0, 0] },
  { "name": "Dancer", "components": [
      { "type": "NavAgent", "enabled": false, "fields": { "speed": 2 } },
      { "type": "Animator" },
      { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 1 } },
      { "type": "hiphop" },
      { "type": "agent_script", "enabled": false, "fields": {
          "target_0": "Far", "target_1": "Far", "target_2": "Far", "target_3": "Far" } } ] },
  { "name": "Croc", "tag": "Player", "position": [-50, 0, 0],
    "components": [ { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] }
]})";

TEST(Hiphop, AnIdlePersonTheCrocodileNeverReachesNeverMoves) {
    auto w = preyWorld(dancerScene);
    w->step(5);
    SceneObject& dancer = object(*w, "Dancer");
    EXPECT_EQ(dancer.transform().position(), Vec3(0, 0, 0));
    // The scene starts the agent and agent_script switched off. They must still be off after 5 s,
    // or the dancer would have set out for "Far".
    EXPECT_FALSE(on<croc::NavAgent>(*w, "Dancer").enabled());
    EXPECT_FALSE(on<agent_script>(*w, "Dancer").enabled());
    EXPECT_FALSE(on<croc::Animator>(*w, "Dancer").getBool("run"));
}

TEST(Hiphop, TheCrocodileWakesItAndItRunsOffOnItsCircuit) {
    auto w = preyWorld(dancerScene);
    w->step(1);
    hiphop& h = on<hiphop>(*w, "Dancer");
    // The references are filled in at start although the agent is still disabled, since hiphop
    // needs them later to wake it.
    EXPECT_EQ(h.agent.get(), &on<croc::NavAgent>(*w, "Dancer"));
    EXPECT_EQ(h.animator.get(), &on<croc::Animator>(*w, "Dancer"));

    // The volume's radius of 1 and the crocodile's 0.5 meet below a distance of 1.5, so 0.5 away
    // is well inside.
    object(*w, "Croc").transform().setPosition({-0.5f, 0, 0});
    w->frame();
    EXPECT_TRUE(on<croc::NavAgent>(*w, "Dancer").enabled());
    EXPECT_TRUE(on<agent_script>(*w, "Dancer").enabled());
    EXPECT_TRUE(on<croc::Animator>(*w, "Dancer").getBool("run"));
    w->step(1);
    // Having passed x = 1 shows that the agent really walks towards "Far" at x = 10, and that more
    // than the flags were switched.
    EXPECT_GT(object(*w, "Dancer").transform().position().x, 1.0f);  // heading for "Far"
}

TEST(Hiphop, OnlyTheCrocodileWakesIt) {
    auto w = preyWorld(dancerScene);
    // The same object with the same collider goes to the same spot as in the waking test; only the
    // tag differs, so the tag alone decides.
    object(*w, "Croc").setTag("cow");
    object(*w, "Croc").transform().setPosition({-0.5f, 0, 0});
    w->step(2);
    EXPECT_FALSE(on<croc::NavAgent>(*w, "Dancer").enabled());
    EXPECT_EQ(object(*w, "Dancer").transform().position(), Vec3(0, 0, 0));
}

// ---- enmemyonoff -----------------------------------------------------------

TEST(Enmemyonoff, TheGroupShowsExactlyWhileTheCrocodileIsInsideTheVolume) {
    struct Case {
        const char* tag;
        bool shows;
    };
    // Both visitors follow the same path through the zone. The cow must leave the group hidden at
    // every point, including while it is inside.
    for (const Case& c : {Case{"Player", true}, Case{"cow", false}}) {
        SCOPED_TRACE(c.tag);
        auto w = preyWorld(R"({ "objects": [
          { "name": "Zone", "components": [
              { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } },
              { "type": "enmemyonoff", "fields": { "a": "Group" } } ] },
          { "name": "Group", "active": false },
          { "name": "Visitor", "position": [20, 0, 0], "components": [ { "type": "SphereCollider" } ] }
        ]})");
        SceneObject& visitor = object(*w, "Visitor");
        SceneObject& group = object(*w, "Group");
        visitor.setTag(c.tag);
        w->step(0.5);
        EXPECT_FALSE(group.activeSelf());

        // The zone reaches 2 m from its centre on each axis, so x = 1 is inside and the starting x
        // = 20 is outside.
        visitor.transform().setPosition({1, 0, 0});
        w->frames(3);
        EXPECT_EQ(group.activeSelf(), c.shows);
        if (c.shows) {
            group.setActive(false);  // something else hides it: the next step inside shows it again
            w->frame();
            EXPECT_TRUE(group.activeSelf());
        }

        visitor.transform().setPosition({20, 0, 0});
        w->frame();  // leave
        EXPECT_FALSE(group.activeSelf());
        // Half a second later the group is still hidden, so no late stay step has shown it again
        // after the leave.
        w->step(0.5);
        EXPECT_FALSE(group.activeSelf());
    }
}

// ---- LIGHT -----------------------------------------------------------------

TEST(Light, FacesTheCrocodileEveryFrame) {
    auto w = preyWorld(R"({ "objects": [
      { "name": "Lamp", "position": [0, 5, 0], "components": [ { "type": "Light" }, { "type": "LIGHT" } ] },
      { "name": "Croc", "tag": "Player", "position": [10, 5, 0] }
    ]})");
    SceneObject& lamp = object(*w, "Lamp");
    SceneObject& croc = object(*w, "Croc");
    w->frame();
    // The scene gives LIGHT no fields, so the crocodile must have been found by the script itself
    // at start.
    EXPECT_EQ(on<LIGHT>(*w, "Lamp").player.get(), &croc);
    EXPECT_LT(glm::length(lamp.transform().forward() - Vec3(1, 0, 0)), 1e-4f);

    croc.transform().setPosition({0, 0, -5});
    w->frame();
    // From the lamp at (0, 5, 0) to the crocodile at (0, 0, -5) the offset is (0, -5, -5), so the
    // lamp has to tilt down as well as turn.
    EXPECT_LT(glm::length(lamp.transform().forward() - glm::normalize(Vec3(0, -5, -5))), 1e-4f);
}

// It turns only when something moved, but then whatever moved: the crocodile standing
// still, the lamp turned by something else, the lamp's parent moved, the crocodile's parent moved.
TEST(Light, FacesTheCrocodileAgainAfterAnythingOnEitherChainMoves) {
    auto w = preyWorld(R"({ "objects": [
      { "name": "Stand", "children": [
          { "name": "Lamp", "position": [0, 5, 0], "components": [ { "type": "LIGHT" } ] } ] },
      { "name": "Boat", "children": [ { "name": "Croc", "tag": "Player", "position": [10, 5, 0] } ] }
    ]})");
    Transform& lamp = object(*w, "Stand/Lamp").transform();
    Transform& stand = object(*w, "Stand").transform();
    Transform& boat = object(*w, "Boat").transform();
    Transform& croc = object(*w, "Boat/Croc").transform();
    // The expected direction is worked out from world positions, so it stays right when a parent
    // moves and the local positions do not change.
    auto facesTheCroc = [&](const char* when) {
        EXPECT_LT(glm::length(lamp.forward() - glm::normalize(croc.position() - lamp.position())), 1e-4f)
            << when;
    };
    w->frame();
    facesTheCroc("at the start");
    w->frames(3);
    facesTheCroc("with nothing moving");
    // Neither position changes here, only the lamp's own rotation. Watching positions alone would
    // leave the lamp facing the wrong way.
    lamp.setRotation(quatFromEuler({0, 200, 0}));
    w->frame();
    facesTheCroc("after the lamp was turned");
    // The lamp's local position stays the same while its world position becomes (0, 5, 20), so the
    // new direction is along (10, 0, -20).
    stand.setPosition({0, 0, 20});
    w->frame();
    facesTheCroc("after the lamp's stand moved");
    // The crocodile now stands at (-20, 5, 0) in the world, again without any change to its own
    // local position.
    boat.setPosition({-30, 0, 0});
    w->frame();
    facesTheCroc("after the crocodile's boat moved");
}

TEST(Light, WithoutACrocodileAtStartItLogsAndKeepsItsRotation) {
    auto w = preyWorld(R"({ "objects": [
      { "name": "Lamp", "rotation": [0, 90, 0], "components": [ { "type": "LIGHT" } ] },
      { "name": "Cow", "components": [ { "type": "animalmov", "fields": { "Y": "Cow" } } ] }
    ]})");
    w->step(1);
    EXPECT_TRUE(logged(*w, "LIGHT on 'Lamp' in frame: field 'player'"));
    // The missing player is met before any turning, so the lamp keeps the 90 degrees from the
    // scene.
    EXPECT_NEAR(object(*w, "Lamp").transform().eulerAngles().y, 90.0f, 1e-3);
    EXPECT_NEAR(object(*w, "Cow").transform().position().z, 0.5f, 1e-4);
}

// ---- scene check -----------------------------------------------------------

TEST(PreySceneCheck, NamesTheObjectsThatCannotWork) {
    croc::SceneLibrary library;
    // Cow and Person are complete enough to pass and must yield no entry. The other objects each
    // lack something their script depends on, and Lost lacks two such things.
    library.add({"level"}, R"({ "objects": [
      { "name": "Cow", "components": [ { "type": "BoxCollider" }, { "type": "animalmov", "fields": { "Y": "Cow" } } ] },
      { "name": "Stray", "components": [ { "type": "animalmov" } ] },
      { "name": "Person", "components": [ { "type": "NavAgent" }, { "type": "Animator" }, { "type": "SphereCollider" },
          { "type": "agent_script" } ] },
      { "name": "Lost", "components": [ { "type": "agent_script" } ] },
      { "name": "Dancer", "components": [ { "type": "NavAgent" }, { "type": "Animator" }, { "type": "hiphop" } ] },
      { "name": "Zone", "components": [ { "type": "enmemyonoff" } ] }
    ]})");
    // The check is given a function that builds a world, not a finished one, so it can create its
    // own with the prey options.
    croc::CheckReport report =
        croc::checkScenes(library, [] { return croc::test::makeWorld(preyOptions()); });
    // The list must match completely, so an extra report about Cow or Person fails the test as
    // well. The order of the reports is left open.
    EXPECT_THAT(
        report.problems,
        ::testing::UnorderedElementsAre(
            "<memory:level>: animalmov on 'Stray': no animal is set in 'Y': nothing walks",
            "<memory:level>: agent_script on 'Lost': no NavAgent on its object: it cannot walk",
            "<memory:level>: agent_script on 'Lost': no collider on its object: it meets neither waypoints "
            "nor the crocodile",
            "<memory:level>: hiphop on 'Dancer': no agent_script on its object",
            "<memory:level>: enmemyonoff on 'Zone': no collider on its object: the crocodile never shows the "
            "group"));
}

}  // namespace
}  // namespace croc::game::test
