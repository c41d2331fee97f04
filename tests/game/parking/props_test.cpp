// The parking levels' small props: doors, self-destroying movers, spinners,
// followers, the boost, the swinging slider, the rain switch, the layer-driven
// animation flag, and what each type registers for scene data.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/effects.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/parking/animacon.hpp"
#include "game/parking/doors.hpp"
#include "game/parking/followers.hpp"
#include "game/parking/management.hpp"
#include "game/parking/movers.hpp"
#include "game/parking/raining.hpp"
#include "game/parking/spinners.hpp"
#include "game/parking/testsc.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
namespace s = croc::test::scene;

// The one frame run here lets the behaviours start, so the caller sees the state after it. Tests
// that count frames or elapsed time from zero build their world directly, or add this frame to
// their sum.
std::unique_ptr<croc::World> started(const std::string& scene, double frameTime = croc::Clock::fixedStep) {
    croc::WorldOptions o;
    o.frameTime = frameTime;
    auto world = croc::test::worldWithScene(scene, std::move(o));
    world->frame();
    return world;
}

// A cube with sides of 2, solid unless asked otherwise. Two of them at the same point overlap, and
// at 30 apart they do not touch.
s::Json box(bool trigger = false) {
    return s::component("BoxCollider", {{"isTrigger", trigger}, {"size", {2, 2, 2}}});
}

// One state and no parameters are enough here: the door tests look at whether the Animator is
// enabled, not at what it plays.
const s::Json doorController = {{"default", "Shut"}, {"states", {{{"name", "Shut"}}}}};
// Built from doorController when the program starts, so it must stay below it; objects in one
// source file are initialised in the order they are written.
const s::Json assets = {{"controllers", {{"door", doorController}}}};
s::Json animator() {
    return s::component("Animator", {{"controller", "door"}});
}

// T has to be named at the call, because it appears in none of the parameters. The result lists
// the failed checks in the order they are registered.
template <class T>
std::vector<std::string> problems(croc::World& world, const char* path) {
    std::vector<std::string> found;
    for (const auto& e : world.registry().find<T>()->expectations)
        if (auto p = e.check(croc::test::componentAt<T>(world, path))) found.push_back(*p);
    return found;
}

// ---- doors ----

TEST(Dooranimation, WaitsSwitchedOffUntilAnythingEntersAndStaysOpen) {
    // The Animator is enabled in the scene and switched off by the start. The first collider to
    // enter the trigger switches it on, and there is no way back: an exit leaves the door open.
    auto world =
        started(s::sceneText({s::object("Door", {animator(), s::component("dooranimation"), box(true)}),
                              s::at(s::object("Ball", {box()}), {30, 0, 0})},
                             assets));
    auto& door = croc::test::componentAt<croc::Animator>(*world, "Door");
    EXPECT_FALSE(door.enabled());
    croc::Transform& ball = croc::test::objectAt(*world, "Ball").transform();
    ball.setPosition({0, 0, 0});
    world->frame();
    EXPECT_TRUE(door.enabled()) << "an untagged collider opens it";
    ball.setPosition({30, 0, 0});
    world->frames(2);
    EXPECT_TRUE(door.enabled()) << "leaving does nothing";
    EXPECT_TRUE(problems<dooranimation>(*world, "Door").empty());
}

// This door has a solid box and no trigger; it opens by the operation alone. The collider is
// switched off in the same call, so the open door no longer blocks the way.
TEST(Doorop, OpenRunsTheAnimationHidesTheButtonAndDropsTheCollider) {
    auto world = started(s::sceneText(
        {s::object("Button"),
         s::object("Door", {animator(), s::component("doorop", {{"doorbtn", "Button"}}), box()})},
        assets));
    auto& door = croc::test::componentAt<croc::Animator>(*world, "Door");
    EXPECT_FALSE(door.enabled());
    ASSERT_TRUE(world->callOperation(croc::test::componentAt<doorop>(*world, "Door"), "open"));
    EXPECT_TRUE(door.enabled());
    EXPECT_FALSE(croc::test::objectAt(*world, "Button").activeSelf());
    EXPECT_FALSE(croc::test::componentAt<croc::BoxCollider>(*world, "Door").enabled());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// Each of the two objects logs one fault, which makes 2. The solid box on both is a problem for
// dooranimation, which waits for a trigger, but not for doorop, which is opened by a call.
TEST(Doors, WithoutAnAnimatorTheStartFaultsAndTheCheckNamesIt) {
    auto world = started(s::sceneText({s::object("A", {s::component("dooranimation"), box()}),
                                       s::object("B", {s::component("doorop"), box()})}));
    EXPECT_EQ(world->log().engineCount(), 2u);
    EXPECT_EQ(problems<dooranimation>(*world, "A"),
              (std::vector<std::string>{"no Animator on its object: the door never opens",
                                        "no trigger collider on its object: nothing opens the door"}));
    EXPECT_EQ(problems<doorop>(*world, "B"),
              std::vector<std::string>{"no Animator on its object: the door never opens"});
}

// ---- movers ----

struct MoverCase {
    const char* type;
    float speed;
    double lifetime;
};
const MoverCase movers[] = {{"forward", forward::speed, forward::lifetime},
                            {"m15Direction", m15Direction::speed, m15Direction::lifetime}};

// Turned 90 degrees about y, so forward is +x and a mover that used the world's z axis would fail.
// Gravity is off in the scene, so a body that has it on afterwards got it from the mover.
std::string moverScene(const char* type) {
    return s::sceneText(
        {s::at(s::object("Mover", {s::component(type), s::component("RigidBody", {{"useGravity", false}})}),
               {0, 5, 0}, {0, 90, 0})});
}

TEST(Movers, MoveAlongTheirForwardAxisAndAreGoneTheirLifetimeAfterTheFirstFrame) {
    // Fixed numbers, because the distance checks below use the same constants as the code and
    // would pass with any speed.
    EXPECT_EQ(forward::speed, 30);
    EXPECT_EQ(m15Direction::speed, 75);
    for (const MoverCase& c : movers) {
        SCOPED_TRACE(c.type);
        auto world = started(moverScene(c.type));  // the first frame
        croc::SceneObject* mover = &croc::test::objectAt(*world, "Mover");
        const float dt = static_cast<float>(croc::Clock::fixedStep);
        // With the frame run by started this makes ten, hence the factor 10 in the distance. The
        // height is not checked, as m15Direction turns gravity on.
        world->frames(9);
        // The movers ask for their end in each frame. The requests must count as one, timed from
        // the first; if each restarted the wait, the mover would never go.
        EXPECT_EQ(world->delayedDestroyCount(), 1u) << "ten frames' requests are one";
        EXPECT_NEAR(mover->transform().position().x, c.speed * dt * 10, 1e-3);
        EXPECT_NEAR(mover->transform().position().z, 0, 1e-3);
        // Slowed time delays the end by game time only.
        world->clock().setTimeScale(0.5f);
        // At half speed the remaining game time takes twice as long. The step stops 0.1 s short,
        // which is 0.05 s of game time before the end, and the next 0.2 s carries it 0.05 s past.
        world->step(2 * (c.lifetime - 10 * dt) - 0.1);
        EXPECT_NE(world->findPath("Mover"), nullptr);
        world->step(0.2);
        // Looked up again by path, since the pointer taken above is no longer valid once the mover
        // is destroyed.
        EXPECT_EQ(world->findPath("Mover"), nullptr);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// The copy is made when the original is 1 s old. It must neither inherit the pending end nor go
// without one: when the original is gone the copy has about 0.9 s left, and one second later it is
// gone too.
TEST(Movers, ACopyOfAMovingMoverGetsALifetimeOfItsOwn) {
    for (const MoverCase& c : movers) {
        SCOPED_TRACE(c.type);
        auto world = started(moverScene(c.type));
        world->step(1);
        croc::SceneObject& original = croc::test::objectAt(*world, "Mover");
        world->instantiate(original, {0, 0, 0}, original.transform().rotation()).setName("Copy");
        world->step(c.lifetime - 1 + 0.1);
        EXPECT_EQ(world->findPath("Mover"), nullptr);
        EXPECT_NE(world->findPath("Copy"), nullptr);
        world->step(1);
        EXPECT_EQ(world->findPath("Copy"), nullptr);
    }
}

TEST(Movers, M15DirectionTurnsGravityOnEveryFrameAndForwardLeavesIt) {
    for (const MoverCase& c : movers) {
        SCOPED_TRACE(c.type);
        auto world = started(moverScene(c.type));
        auto& body = croc::test::componentAt<croc::RigidBody>(*world, "Mover");
        const bool pulls = std::string(c.type) == "m15Direction";
        EXPECT_EQ(body.useGravity, pulls);
        // Switched off by hand between frames, so finding it on again shows that m15Direction sets
        // it in each frame and not just at the start. For forward it stays off both times.
        body.useGravity = false;
        world->frame();
        EXPECT_EQ(body.useGravity, pulls);
    }
    // The missing body is reported by the check, but it costs only the pull of gravity. Movement
    // and lifetime do not depend on it.
    auto bare = started(s::sceneText({s::object("Mover", {s::component("m15Direction")})}));
    EXPECT_EQ(problems<m15Direction>(*bare, "Mover"),
              std::vector<std::string>{"no RigidBody on its object: nothing pulls the mover down"});
    bare->step(m15Direction::lifetime + 0.1);
    EXPECT_EQ(bare->findPath("Mover"), nullptr) << "moves and ends even with the body missing";
}

// ---- spinners ----

TEST(Spinners, BusMoveTurnsADegreeAFrameAndCrorota16DegreesASecondAboutTheirOwnUp) {
    // Bus_Move turns by frames: 60 frames give 60 degrees at either frame rate. Crorota turns by
    // time: 120 frames at 1/60 and 60 frames at 1/30 are both 2 s, and 2 * 16 = 32 degrees.
    struct Case {
        const char* type;
        double frameTime;
        int frames;
        float degrees;
    };
    const Case cases[] = {{"Bus_Move", 1.0 / 60, 60, 60},
                          {"Bus_Move", 1.0 / 30, 60, 60},
                          {"crorota", 1.0 / 60, 120, 32},
                          {"crorota", 1.0 / 30, 60, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " at " + std::to_string(c.frameTime));
        // Tilted, so that its own up is not the world's.
        auto world = croc::test::worldWithScene(
            s::sceneText({s::at(s::object("Prop", {s::component(c.type)}), {0, 0, 0}, {30, 0, 0})}), [&] {
                // Built directly and not by started, whose first frame would turn the prop before
                // its facing is recorded and leave the angle one frame short.
                croc::WorldOptions o;
                o.frameTime = c.frameTime;
                return o;
            }());
        const croc::Transform& prop = croc::test::objectAt(*world, "Prop").transform();
        // Copies, not references, as they have to keep the pose from before the turn.
        const Vec3 up = prop.up();
        const Vec3 facing = prop.forward();
        world->frames(c.frames);
        EXPECT_NEAR(glm::distance(prop.up(), up), 0, 1e-4);
        // Rounding can push the dot product of two unit vectors just past 1, where acos gives no
        // number, so it is clamped first.
        EXPECT_NEAR(glm::degrees(std::acos(glm::clamp(glm::dot(prop.forward(), facing), -1.0f, 1.0f))),
                    c.degrees, 0.05);
        // The arc cosine gives the size of the turn but not its direction. The sign along the up
        // axis tells right from left.
        EXPECT_GT(glm::dot(glm::cross(facing, prop.forward()), up), 0) << "turning right about its up";
    }
}

// ---- followers ----

TEST(Tiremovs, CopiesTheWheelsWorldRotationEveryFrame) {
    // The car is yawed and the hub is rolled, so the two parents have different rotations. Copying
    // the local rotation would leave the cap off by that difference; only the world rotation
    // passes.
    auto world = started(s::sceneText(
        {s::at(s::object("Car", {}, {s::at(s::object("Wheel"), {1, 0, 0}, {10, 20, 30})}), {0, 0, 0},
               {0, 45, 0}),
         s::at(s::object("Hub", {}, {s::object("Cap", {s::component("tiremovs", {{"tire", "Car/Wheel"}})})}),
               {5, 0, 0}, {0, 0, 15})}));
    croc::Transform& wheel = croc::test::objectAt(*world, "Car/Wheel").transform();
    const croc::Transform& cap = croc::test::objectAt(*world, "Hub/Cap").transform();
    for (float spin : {0.0f, 90.0f, 200.0f}) {
        wheel.setLocalEulerAngles({spin, 20, 30});
        world->frame();
        // The leftover rotation between cap and wheel is measured as one angle, which needs no
        // comparison of single Euler angles.
        EXPECT_LT(glm::angle(cap.rotation() * glm::inverse(wheel.rotation())), 1e-3) << spin;
        // pos holds the wheel's world angles as eulerAngles returns them. They are compared with
        // that same conversion, because the angles read back need not be the ones set, as with a
        // spin of 200.
        EXPECT_NEAR(
            glm::distance(croc::test::componentAt<tiremovs>(*world, "Hub/Cap").pos, wheel.eulerAngles()), 0,
            1e-3);
    }
}

// The trail is a separate object outside the car, so it does not move with it; trailren places it
// in each frame. It starts inactive, and the start has to show it.
TEST(Trailren, ShowsTheTrailWhenStartedAndCarriesItToItsOwnWorldPosition) {
    auto world = started(s::sceneText(
        {s::inactive("Trail", {s::component("TrailRenderer")}),
         s::at(s::object(
                   "Car", {},
                   {s::at(s::object("Tail", {s::component("trailren", {{"trailRendererObject", "Trail"}})}),
                          {0, 0, -2})}),
               {3, 0, 0}, {0, 90, 0})}));
    auto& tail = croc::test::componentAt<trailren>(*world, "Car/Tail");
    EXPECT_TRUE(tail.trailActiveBool);
    EXPECT_TRUE(croc::test::objectAt(*world, "Trail").activeSelf());
    // Only the car is moved. The tail follows as its child, and its world position, not its local
    // (0, 0, -2), is what the trail must get.
    croc::test::objectAt(*world, "Car").transform().setPosition({10, 0, 10});
    world->frame();
    const Vec3 expected{8, 0, 10};  // 2 m behind a car facing +x
    EXPECT_NEAR(glm::distance(croc::test::objectAt(*world, "Trail").transform().position(), expected), 0,
                1e-4);
    EXPECT_NEAR(glm::distance(tail.trailVectorPosition, expected), 0, 1e-4);
}

// ---- management ----

TEST(Management, BoostSets50MetresASecondForwardAndShowsTheEffectFor5Seconds) {
    // A mass of 0 and one of 1200 end at the same speed, so the boost sets the velocity and does
    // not depend on how heavy the car is. Drag and gravity are off to keep that speed for the
    // whole second.
    for (float mass : {0.0f, 1200.0f}) {
        SCOPED_TRACE("mass " + std::to_string(mass));
        auto world = started(s::sceneText(
            {s::inactive("Flames"),
             s::at(s::object("Car",
                             {s::component("management", {{"BoostShow", "Flames"}}),
                              s::component("RigidBody", {{"mass", mass}, {"useGravity", false}, {"drag", 0}}),
                              box()}),
                   {0, 0, 0}, {0, 90, 0})}));
        auto& boost = croc::test::componentAt<management>(*world, "Car");
        const croc::SceneObject& flames = croc::test::objectAt(*world, "Flames");
        ASSERT_TRUE(world->callOperation(boost, "Boost"));
        EXPECT_TRUE(flames.activeSelf());
        world->step(1);
        EXPECT_NEAR(croc::test::objectAt(*world, "Car").transform().position().x, management::boostSpeed,
                    1.5);
        EXPECT_NEAR(glm::length(croc::test::componentAt<croc::RigidBody>(*world, "Car").velocity), 50, 0.5);
        // Each boost starts its own 5 s wait, and the second does not cancel the first. At 4.9 s
        // the effect still shows; at 5.1 s the first wait has ended it, though the second boost is
        // only 4.1 s old.
        ASSERT_TRUE(world->callOperation(boost, "Boost"));  // a second boost 1 s later
        world->step(management::showSeconds - 1 - 0.1);
        EXPECT_TRUE(flames.activeSelf());
        world->step(0.2);
        EXPECT_FALSE(flames.activeSelf()) << "the first boost's func ends the show";
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// ---- testsc ----

TEST(Testsc, PingPongFoldsBackAndForthAndAMaximumOfZeroIsZero) {
    // The value repeats every two lengths and runs backwards in the second half: 5.5 over 2 is 1.5
    // into the second round, and 3 gives 4 - 3 = 1. Negative times fold the same way, so -1 gives
    // 1. A length of zero or below gives 0 instead of dividing by it.
    struct Case {
        float t, length, value;
    };
    const Case cases[] = {{0, 2, 0},       {1, 2, 1},  {2, 2, 2},  {3, 2, 1},         {4, 2, 0},
                          {5.5f, 2, 1.5f}, {-1, 2, 1}, {-3, 2, 1}, {9, 2, 1},         {0.25f, 1, 0.25f},
                          {1, 0, 0},       {7, 0, 0},  {3, -2, 0}, {0.5f, 0.5f, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(testsc::pingPong(c.t, c.length), c.value, 1e-5) << c.t << " over " << c.length;
}

// pos grows without limit as speed times time, and the slider shows it folded. At speed 2 and a
// maximum of 3, 2 s give pos 4 and a value of 6 - 4 = 2; 4 s give pos 8, which is 2 into the next
// swing.
TEST(Testsc, TheSliderSwingsOverItsRangeWithAPeriodOfTwiceTheMaximumOverTheSpeed) {
    struct Case {
        float speed, max;
        double at;
        float value;
    };
    // speed 2 over 0..3: up in 1.5 s, down by 3 s.
    const Case cases[] = {{2, 3, 1, 2}, {2, 3, 1.5, 3},   {2, 3, 2, 2},       {2, 3, 3, 0},
                          {2, 3, 4, 2}, {1, 1, 0.5, 0.5}, {1, 1, 1.75, 0.25}, {1, 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + " max " + std::to_string(c.max) + " at " +
                     std::to_string(c.at));
        croc::WorldOptions o;
        // Steps of a hundredth of a second divide each time in the table evenly, so the checks
        // fall on whole frames.
        o.frameTime = 0.01;
        auto world = croc::test::worldWithScene(
            s::sceneText(
                {s::object("Bar", {s::component("Slider", {{"maxValue", c.max}}),
                                   s::component("testsc", {{"slider", "Bar"}, {"speed", c.speed}})})}),
            std::move(o));
        // Rounded, because a quotient such as 1.5 / 0.01 may come out just under the whole number,
        // and cutting it off would lose a frame. No frame has run before this, so the count is the
        // full elapsed time.
        world->frames(static_cast<int>(std::lround(c.at / 0.01)));
        EXPECT_NEAR(croc::test::componentAt<croc::Slider>(*world, "Bar").value(), c.value, 1e-3);
        EXPECT_NEAR(croc::test::componentAt<testsc>(*world, "Bar").pos, c.speed * c.at, 1e-3);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// ---- raining ----

TEST(Raining, RainOffTurnsRainAndSplashesOnTogetherAndRainOnTurnsBothOff) {
    // The rain alone decides, and the splashes follow it whatever their own state. With rain on
    // and splashes off, both end off; with rain off and splashes on, both end on.
    struct Case {
        bool rain, splashes, after;
    };
    const Case cases[] = {
        {true, true, false}, {true, false, false}, {false, true, true}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rain) + std::to_string(c.splashes));
        auto world = started(s::sceneText(
            {s::object("Rain", {s::component("ParticleSystem", {{"emission", c.rain}})}),
             s::object("Splash", {s::component("ParticleSystem", {{"emission", c.splashes}})}),
             s::object("Sky", {s::component("raining", {{"rain1", "Rain"}, {"bounce1", "Splash"}})})}));
        auto& sky = croc::test::componentAt<raining>(*world, "Sky");
        auto& rain = croc::test::componentAt<croc::ParticleSystem>(*world, "Rain");
        auto& splash = croc::test::componentAt<croc::ParticleSystem>(*world, "Splash");
        ASSERT_TRUE(world->callOperation(sky, "rain"));
        EXPECT_EQ(rain.isEmitting(), c.after);
        EXPECT_EQ(splash.isEmitting(), c.after);
        // After the first call the two agree, so the second must turn both round, also in the
        // cases that began out of step.
        ASSERT_TRUE(world->callOperation(sky, "rain"));
        EXPECT_EQ(rain.isEmitting(), !c.after);
        EXPECT_EQ(splash.isEmitting(), !c.after);
    }
}

// ---- animacon ----

TEST(Animacon, CanFollowsWhetherTheLayerIsShownEveryFrame) {
    // The parameter starts as false and the layer starts shown, so reading true after the first
    // frame shows that animacon wrote it.
    const s::Json controller = {
        {"default", "Idle"}, {"parameters", {{"can", false}}}, {"states", {{{"name", "Idle"}}}}};
    auto world = started(s::sceneText(
        {s::layer("Poi", true), s::object("Guide", {s::component("Animator", {{"controller", "guide"}}),
                                                    s::component("animacon", {{"poi", "Poi"}})})},
        {{"controllers", {{"guide", controller}}}}));
    auto& layer = croc::test::componentAt<croc::UiLayer>(*world, "Poi");
    auto& guide = croc::test::componentAt<croc::Animator>(*world, "Guide");
    EXPECT_TRUE(guide.getBool("can"));
    for (bool shown : {false, true, false}) {
        layer.setEnabled(shown);
        // The flag is first set to the wrong value. It can only be right afterwards if this frame
        // wrote it, so a component that reacts just to changes of the layer would not be enough.
        guide.setBool("can", !shown);
        world->frame();
        EXPECT_EQ(guide.getBool("can"), shown);
    }
    EXPECT_TRUE(problems<animacon>(*world, "Guide").empty());
}

TEST(Animacon, TheCheckNamesAMissingAnimatorAndAControllerWithoutCan) {
    // The parameter has the right name but holds a number, so the check must look at the type as
    // well as the name.
    const s::Json controller = {
        {"default", "Idle"}, {"parameters", {{"can", 0.0}}}, {"states", {{{"name", "Idle"}}}}};
    auto world = started(
        s::sceneText({s::layer("Poi", true), s::object("Bare", {s::component("animacon", {{"poi", "Poi"}})}),
                      s::object("Float", {s::component("Animator", {{"controller", "guide"}}),
                                          s::component("animacon", {{"poi", "Poi"}})})},
                     {{"controllers", {{"guide", controller}}}}));
    EXPECT_EQ(problems<animacon>(*world, "Bare"), std::vector<std::string>{"no Animator on its object"});
    EXPECT_EQ(problems<animacon>(*world, "Float"),
              std::vector<std::string>{
                  "its Animator's controller has no boolean \"can\": no animation follows it"});
    // A lower bound, because a component that faults in its frames may log more than once and the
    // number is not the point here.
    EXPECT_GE(world->log().engineCount(), 1u) << "the bare one faults its frames";
}

// ---- what scene data sees ----

TEST(ParkingTypes, RegisterTheirFieldsInOrderAndTheirOperations) {
    // Scene data reaches these types by name, so renaming a type, field or operation in the code
    // breaks scenes that use it. The lists are compared whole and in order: an added, lost or
    // moved entry fails too.
    struct Case {
        const char* type;
        std::vector<std::string> fields;
        std::vector<std::string> operations;
    };
    const Case cases[] = {
        {"game",
         {"RccCanvas", "EndCanvas", "tryBtn", "nextBtn", "imageFailed", "imageComplete", "Ads"},
         {"WinCan", "EndCan"}},
        {"ParkingAnim1", {"rcc", "rccamera", "crashed"}, {"MapBtn"}},
        {"walk", {"player"}, {}},
        {"walk1", {"player", "rcccam", "rccanvas"}, {"unfreez"}},
        {"doorop", {"doorbtn"}, {"open"}},
        {"dooranimation", {}, {}},
        {"forward", {}, {}},
        {"m15Direction", {}, {}},
        {"Bus_Move", {}, {}},
        {"crorota", {"A"}, {}},
        {"tiremovs", {"pos", "tire"}, {}},
        {"trailren", {"trailRendererObject", "trailVectorPosition", "trailActiveBool"}, {}},
        {"management", {"BoostShow"}, {"Boost", "func"}},
        {"testsc", {"slider", "speed", "pos"}, {}},
        {"raining", {"rain1", "bounce1"}, {"rain"}},
        {"animacon", {"poi", "animator"}, {}},
        {"EndingCube", {"RccCanvas", "EndCanvas"}, {}},
        {"wrack", {}, {}},
        {"crashed", {}, {}},
    };
    // No scene is needed, since the types are registered with the world itself.
    auto world = croc::test::makeWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const croc::TypeInfo* type = world->registry().find(c.type);
        // Stops the test on an unknown type, as the pointer is used right after.
        ASSERT_NE(type, nullptr);
        // Only the names are collected; the types of the fields and what the operations do are not
        // compared here.
        std::vector<std::string> fields, operations;
        for (const auto& f : type->fields)
            fields.push_back(f.name);
        for (const auto& o : type->operations)
            operations.push_back(o.name);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(operations, c.operations);
    }
}

}  // namespace
}  // namespace croc::game::test
