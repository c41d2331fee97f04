// Animators: exit-time and parameter transitions, keyframes, events bound to
// operations, parameters made on first use, and controller errors in scene files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// An intro flight that ends in "New State"; a crocodile with bite, swim and death.
const char* scene = R"({
  "assets": { "controllers": {
    "intro": {
      "states": [ { "name": "flight", "duration": 2,
                    "keys": [ { "time": 0, "position": [0, 10, 0], "rotation": [0, 0, 0] },
                              { "time": 2, "position": [0, 10, 20], "rotation": [0, 90, 0] } ] },
                  { "name": "New State" } ],
      "transitions": [ { "from": "flight", "to": "New State", "exitTime": true } ] },
    "croc": {
      "default": "idle",
      "parameters": { "bite": false, "Blend": 0.0, "lives": 3, "hit": "trigger" },
      "states": [ { "name": "idle", "duration": 1, "loop": true,
                    "events": [ { "time": 0.5, "binding": { "op": "ping" } } ] },
                  { "name": "walk", "duration": 1, "loop": true },
                  { "name": "bite", "duration": 0.5,
                    "events": [ { "time": 0.25, "binding": { "target": "Log", "op": "say", "arg": "chomp" } } ] },
                  { "name": "hurt", "duration": 0.2 },
                  { "name": "dead", "duration": 1 } ],
      "transitions": [
        { "from": "idle", "to": "bite", "when": [ { "param": "bite", "equals": true } ] },
        { "from": "idle", "to": "walk", "when": [ { "param": "Blend", "greater": 0.2 } ] },
        { "from": "walk", "to": "idle", "when": [ { "param": "Blend", "less": 0.2 } ] },
        { "from": "bite", "to": "idle", "exitTime": true, "when": [ { "param": "bite", "equals": false } ] },
        { "from": "any", "to": "hurt", "when": [ { "param": "hit", "equals": true } ] },
        { "from": "hurt", "to": "idle", "exitTime": true },
        { "from": "any", "to": "dead", "when": [ { "param": "lives", "equals": 0 } ] } ] } } },
  "objects": [
    { "name": "Intro", "components": [ { "type": "Animator", "enabled": false, "fields": { "controller": "intro" } } ] },
    { "name": "Croc", "components": [
        { "type": "Recorder", "fields": { "label": "croc" } },
        { "type": "Animator", "fields": { "controller": "croc" } } ] },
    { "name": "Log", "components": [ { "type": "Recorder", "fields": { "label": "log" } } ] }
  ] })";

// The fixture keeps one world and references into it. Members are initialised in declaration
// order, so `world` has to stay declared above the references, which are looked up in it.
class AnimatorTest : public ::testing::Test {
  protected:
    // SetUp runs after the members are built, so whatever was recorded while the scene loaded is
    // dropped here and a test sees just the events it causes itself.
    void SetUp() override { takeEvents(); }
    std::unique_ptr<World> world = moduleWorld(scene);
    Animator& intro = componentOn<Animator>(*world, "Intro");
    Animator& croc = componentOn<Animator>(*world, "Croc");
    Recorder& crocRecorder = componentOn<Recorder>(*world, "Croc");
};

// The scene declares this animator disabled. Five seconds is longer than the 2 s flight, so only
// the disabling can explain why it is still in its first state with a state time of 0.
TEST_F(AnimatorTest, ExitTimeTransitionReachesTheEndStateOnlyWhileEnabled) {
    EXPECT_TRUE(intro.isInState("flight"));
    world->step(5);
    EXPECT_TRUE(intro.isInState("flight"));  // disabled: frozen at its start
    EXPECT_EQ(intro.stateTime(), 0);
    intro.setEnabled(true);
    // 1.9 s of the 2 s state gives a normalized time of 0.95. The next 0.2 s brings the total to
    // 2.1 s, past the end, and the exit-time transition is taken.
    world->step(1.9);
    EXPECT_EQ(intro.currentStateName(), "flight");
    EXPECT_NEAR(intro.normalizedTime(), 0.95, 0.01);
    world->step(0.2);
    EXPECT_EQ(intro.currentStateName(), "New State");
    // "New State" has no transition leading out, so more time must change nothing.
    world->step(3);
    EXPECT_EQ(intro.currentStateName(), "New State");
}

// One second is halfway between the keys at 0 s and 2 s: z goes from 0 to 20 and so reads 10, the
// yaw from 0 to 90 degrees and so reads 45. Both keys have y = 10, which is why that check can be
// much tighter than the others.
TEST_F(AnimatorTest, KeyframesMoveTheObjectLinearly) {
    intro.setEnabled(true);
    world->step(1);
    const Transform& t = intro.object().transform();
    EXPECT_NEAR(t.localPosition().z, 10, 0.05);
    EXPECT_NEAR(t.localPosition().y, 10, 1e-4);
    EXPECT_NEAR(t.localEulerAngles().y, 45, 0.5);
    world->step(1.5);  // past the end: the last key holds in the end state's lack of keys
    EXPECT_NEAR(t.localPosition().z, 20, 1e-3);
    EXPECT_NEAR(t.localEulerAngles().y, 90, 0.01);
}

TEST_F(AnimatorTest, KeyframesFollowScaledTime) {
    intro.setEnabled(true);
    // At half speed the 1 s step advances the flight by 0.5 s, a quarter of its 2 s, so z is 20 *
    // 0.25 = 5 instead of 10.
    world->clock().setTimeScale(0.5f);
    world->step(1);
    EXPECT_NEAR(intro.object().transform().localPosition().z, 5, 0.05);
}

// The way back from "bite" to "idle" asks for two things at once: the state's end has been passed
// and the parameter is false. Each step below leaves just one of them unmet.
TEST_F(AnimatorTest, BoolConditionAndExitTimeWithCondition) {
    croc.setBool("bite", true);
    world->frame();
    EXPECT_TRUE(croc.isInState("bite"));
    world->step(1);  // past the bite's end, but "bite" still holds
    EXPECT_TRUE(croc.isInState("bite"));
    croc.setBool("bite", false);
    // The 0.5 s bite ended long ago, so the exit time is already met and one frame after clearing
    // the parameter is enough to leave.
    world->frame();
    EXPECT_TRUE(croc.isInState("idle"));
}

TEST_F(AnimatorTest, FloatConditionsBothWays) {
    // The idle-to-walk condition is "greater" than 0.2. The comparison is strict, so a value equal
    // to the threshold stays in idle.
    croc.setFloat("Blend", 0.2f);  // not greater
    world->frame();
    EXPECT_TRUE(croc.isInState("idle"));
    croc.setFloat("Blend", 0.6f);
    world->frame();
    EXPECT_TRUE(croc.isInState("walk"));
    // 0.1 is below the threshold of the separate walk-to-idle transition. Falling back needs that
    // transition; the failing "greater" condition alone would not leave walk.
    croc.setFloat("Blend", 0.1f);
    world->frame();
    EXPECT_TRUE(croc.isInState("idle"));
}

// A slot is an index that stands for a parameter's name, so code that sets a value often can look
// the name up once. Asking again for the same name must return the same slot.
TEST_F(AnimatorTest, SlotsSetTheSameParametersAsNamesDo) {
    const int blend = croc.parameterSlot("Blend", croc::ParamKind::Float);  // the controller's own
    const int swim = croc.parameterSlot("swim", croc::ParamKind::Bool);     // made by the call
    EXPECT_EQ(croc.parameterSlot("Blend", croc::ParamKind::Float), blend);
    croc.setFloatAt(blend, 0.6f);
    croc.setBoolAt(swim, true);
    // Written through the slot and read back by name: both ways have to reach one and the same
    // stored value.
    EXPECT_EQ(croc.getFloat("Blend"), 0.6f);
    EXPECT_TRUE(croc.getBool("swim"));
    // The slot write also has to drive transitions: 0.6 is above the 0.2 that idle-to-walk asks
    // for.
    world->frame();
    EXPECT_TRUE(croc.isInState("walk"));
    EXPECT_THROW(croc.setFloatAt(99, 1), croc::IndexOutOfRange) << "a stale slot is a contained fault";
}

// A trigger is tested in "when" like a boolean, with "equals": true, but the transition that uses
// it sets it back to false.
TEST_F(AnimatorTest, TriggerIsClearedByTheTransitionThatUsesIt) {
    croc.setTrigger("hit");
    world->frame();
    EXPECT_TRUE(croc.isInState("hurt"));
    EXPECT_FALSE(croc.getBool("hit"));
    // 0.3 s outlasts the 0.2 s of "hurt", so its exit-time transition leads back to idle. Were the
    // trigger still set, the "any" transition would send the croc straight to "hurt" again.
    world->step(0.3);
    EXPECT_TRUE(croc.isInState("idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionOnAnIntegerParameter) {
    EXPECT_EQ(croc.getInteger("lives"), 3);
    croc.setBool("bite", true);
    // This frame moves the croc to "bite", which has no transition of its own to "dead". Reaching
    // "dead" from there proves that "any" applies outside the default state too.
    world->frame();
    croc.setInteger("lives", 0);
    world->frame();
    EXPECT_TRUE(croc.isInState("dead"));
    // "lives" stays 0, so the condition of the "any" transition holds on every one of these
    // frames. A state time above 0.4 s after this step shows "dead" was entered once; a restart
    // each frame would keep it near zero.
    world->step(0.5);
    EXPECT_TRUE(croc.isInState("dead"));  // no restart of its own target every frame
    EXPECT_GT(croc.stateTime(), 0.4f);
}

// None of these three names is declared by the controller. The getters come first, because the
// setters below make the parameters and the defaults could no longer be seen.
TEST_F(AnimatorTest, UnknownParametersReadFalseAndAreMadeOnSet) {
    EXPECT_FALSE(croc.getBool("swim"));
    EXPECT_EQ(croc.getFloat("speed"), 0);
    EXPECT_EQ(croc.getInteger("count"), 0);
    croc.setBool("swim", true);
    croc.setFloat("speed", 2.5f);
    croc.setInteger("count", 4);
    EXPECT_TRUE(croc.getBool("swim"));
    EXPECT_EQ(croc.getFloat("speed"), 2.5f);
    EXPECT_EQ(croc.getInteger("count"), 4);
}

// Idle lasts 1 s, loops and has its event at 0.5 s. The steps add up to 0.4, 0.6, 1.4 and 1.6 s:
// the event falls between the first two, 1.4 s is only 0.4 s into the second pass, and 1.6 s has
// passed the event again.
TEST_F(AnimatorTest, EventsFireTheirBindingOncePerPass) {
    world->step(0.4);
    EXPECT_EQ(crocRecorder.pings, 0);
    world->step(0.2);
    EXPECT_EQ(crocRecorder.pings, 1);  // own object: the binding had no target
    world->step(0.8);
    EXPECT_EQ(crocRecorder.pings, 1);
    world->step(0.2);  // the idle state loops: once a loop
    EXPECT_EQ(crocRecorder.pings, 2);

    takeEvents();
    // The parameter stays true, so the croc remains in "bite" for the rest of the 2 s, far past
    // its 0.5 s. The state does not loop, so its event at 0.25 s fires once. The expected text
    // starts with "log", the label of the recorder on the target object, not "croc".
    croc.setBool("bite", true);
    world->step(2);
    EXPECT_THAT(containing(takeEvents(), "say"), ElementsAre("log say chomp"));
}

// Two events due in one long frame: the first deactivates the animator's object, so the second waits.
TEST(Animator, AnEventThatSwitchesTheAnimatorOffEndsThatStep) {
    auto world = moduleWorld(R"({
      "assets": { "controllers": { "c": { "states": [ { "name": "a", "duration": 1, "events": [
          { "time": 0.2, "binding": { "op": "deactivateSelf" } }, { "time": 0.3, "binding": { "op": "ping" } } ] } ] } } },
      "objects": [ { "name": "A", "components": [ { "type": "Recorder", "fields": { "label": "a" } },
                                                  { "type": "Animator", "fields": { "controller": "c" } } ] } ] })");
    takeEvents();
    // A single frame of 0.5 s spans both event times, 0.2 s and 0.3 s, so both are due in the same
    // update. Two shorter frames would not test what happens between them.
    world->frame(0.5);
    EXPECT_THAT(containing(takeEvents(), "still running"), ElementsAre("a still running"));
    auto& recorder = componentOn<Recorder>(*world, "A");
    EXPECT_EQ(recorder.pings, 0);
    // Switching the object on again must not deliver the skipped ping late, so the count is
    // checked after one more frame.
    recorder.object().setActive(true);
    world->frame(0.1);
    EXPECT_EQ(recorder.pings, 0);  // its time was passed in the step that switched it off
}

// Three of the four expectations hold: Blend 0.5 led to walk, Blend reads 0.5 and "bite" has its
// default. The last is false on purpose, since the disabled Intro still sits in "flight", and
// shows that a wrong state is counted as failed.
TEST_F(AnimatorTest, ScriptExpectations) {
    croc.setFloat("Blend", 0.5f);
    world->frame();
    auto result = runScript(*world,
                            "expect animstate Croc walk\nexpect animparam Croc Blend 0.5\n"
                            "expect animparam Croc bite false\nexpect animstate Intro walk\n");
    EXPECT_EQ(result.passed, 3);
    EXPECT_EQ(result.failed, 1);
}

// The controller is shared by two animators, yet its ping event names no target and so means the
// object of whichever animator plays it.
TEST(Animator, ControllerSetInCodeBindsItsOwnEvents) {
    auto world = moduleWorld(scene);
    auto& croc = componentOn<Animator>(*world, "Croc");
    auto controller = croc.controller();
    SceneObject& other = world->createObject("Other");
    // The recorder is added before the controller is set, so the event has an operation to bind to
    // on this object.
    auto& recorder = other.addComponent<Recorder>();
    auto& animator = other.addComponent<Animator>();
    animator.setController(controller);
    // 0.6 s passes the event at 0.5 s once. One ping on each recorder shows the bindings are kept
    // apart; a binding held in common would give one recorder two pings and the other none.
    world->step(0.6);
    EXPECT_EQ(recorder.pings, 1);
    EXPECT_EQ(componentOn<Recorder>(*world, "Croc").pings, 1);
}

// The same rule for a copied object: the copy's event must reach the copy's recorder. A binding
// still pointing at the original would leave the copy at 0 and the original at 2.
TEST(Animator, CopiesBindTheirOwnObject) {
    auto world = moduleWorld(scene);
    SceneObject& original = *world->findPath("Croc");
    SceneObject& copy = world->instantiate(original, {0, 0, 0}, Quat{1, 0, 0, 0});
    world->step(0.6);
    EXPECT_EQ(original.getComponent<Recorder>()->pings, 1);
    EXPECT_EQ(copy.getComponent<Recorder>()->pings, 1);
}

// An operation missing on an existing object is a log entry and the world is still made, whereas a
// target object missing from the scene is reported as an issue of the scene file, as one of the
// cases below shows.
TEST(Animator, AnEventWithNoOperationOnItsObjectIsLogged) {
    auto world = moduleWorld(R"({
      "assets": { "controllers": { "c": { "states": [ { "name": "a", "events": [ { "time": 0, "binding": { "op": "nope" } } ] } ] } } },
      "objects": [ { "name": "A", "components": [ { "type": "Animator", "fields": { "controller": "c" } } ] } ] })");
    // ASSERT rather than EXPECT: back() on an empty list is undefined, so the test has to stop
    // here if nothing was logged.
    ASSERT_FALSE(world->log().entries().empty());
    EXPECT_THAT(
        world->log().entries().back().text,
        HasSubstr("Animator on 'A': event at 0 s of state 'a' of controller 'c': no behaviour on 'A' has an "
                  "operation 'nope'"));
    world->step(1);  // firing the unbound event does nothing
}

// The first of each pair is a whole scene as JSON text, the second the one issue it must produce.
class ControllerErrors : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

// ElementsAre with one element also checks the count, so a mistake must not bring further issues
// in its wake.
TEST_P(ControllerErrors, NameTheJsonPath) {
    EXPECT_THAT(readIssues(GetParam().first), ElementsAre(GetParam().second));
}

// Wraps a controller's JSON in a scene as its controller "c". The pieces are joined as adjacent
// string literals, so `body` must be a literal and not a variable. Commas inside a raw string do
// not split the macro's argument. The closing "}}}" matches the three braces opened before the
// body.
#define CONTROLLER(body) R"({"assets": {"controllers": {"c": )" body "}}}"

// List positions in the paths count from 0: the second state named 'a' is reported at
// states/1/name. A key at 2 s in a state of 1 s breaks the range 0..1. The last two cases write
// out the whole scene because they need an object with an Animator, and their issue is placed at
// its "controller" field.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerErrors,
    ::testing::Values(
        std::pair{CONTROLLER(R"({"states": []})"),
                  "level.json: /assets/controllers/c/states: a controller needs a list of \"states\""},
        std::pair{CONTROLLER(R"({"states": [{"name": "a", "duration": "x"}]})"),
                  "level.json: /assets/controllers/c/states/0/duration: expected a number, found a text"},
        std::pair{CONTROLLER(R"({"states": [{"name": "a"}, {"name": "a"}]})"),
                  "level.json: /assets/controllers/c/states/1/name: state 'a' is declared twice"},
        std::pair{CONTROLLER(R"({"states": [{"name": "a"}], "default": "b"})"),
                  "level.json: /assets/controllers/c/default: no state 'b'"},
        std::pair{
            CONTROLLER(
                R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "z", "exitTime": true}]})"),
            "level.json: /assets/controllers/c/transitions/0/to: no state 'z'"},
        std::pair{CONTROLLER(R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a"}]})"),
                  "level.json: /assets/controllers/c/transitions/0: a transition needs \"exitTime\": true or "
                  "conditions in \"when\""},
        std::pair{CONTROLLER(R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
                                 "when": [{"param": "x", "above": 1}]}]})"),
                  "level.json: /assets/controllers/c/transitions/0/when/0/above: unknown field 'above'"},
        std::pair{CONTROLLER(R"({"states": [{"name": "a"}], "transitions": [{"from": "a", "to": "a",
                                 "when": [{"param": "x", "greater": true}]}]})"),
                  "level.json: /assets/controllers/c/transitions/0/when/0: expected a number"},
        std::pair{
            CONTROLLER(
                R"({"states": [{"name": "a", "duration": 1, "keys": [{"time": 2, "position": [0, 0, 0]}]}]})"),
            "level.json: /assets/controllers/c/states/0/keys/0/time: a key's time must lie in 0..1, after "
            "the "
            "one before"},
        std::pair{CONTROLLER(R"({"states": [{"name": "a", "events": [{"time": 0.5}]}]})"),
                  "level.json: /assets/controllers/c/states/0/events/0/binding: an event needs a \"binding\" "
                  "object"},
        std::pair{
            CONTROLLER(R"({"parameters": {"p": [1]}, "states": [{"name": "a"}]})"),
            "level.json: /assets/controllers/c/parameters/p: expected a default: a boolean, a number or "
            "\"trigger\""},
        std::pair{
            R"({"assets": {"controllers": {"c": {"states": [{"name": "a", "events": [
                      {"time": 0, "binding": {"target": "Nobody", "op": "ping"}}]}]}}},
                     "objects": [{"name": "A", "components": [{"type": "Animator", "fields": {"controller": "c"}}]}]})",
            "level.json: /objects/0/components/0/fields/controller: event at 0 s of state 'a' of controller "
            "'c': no object 'Nobody' in the scene"},
        std::pair{
            R"({"objects": [{"name": "A", "components": [{"type": "Animator", "fields": {"controller": "x"}}]}]})",
            "level.json: /objects/0/components/0/fields/controller: no animator controller 'x' among the "
            "scene's assets"}));

}  // namespace
}  // namespace croc::test
