/*
 * Worlds are built from JSON scenes, input is set on the engine's Input, and after a known time
 * the player's position, facing and speeds are compared with speed times time. Except in the
 * animator test at the end there are no colliders, so nothing but the controller's own rules
 * shapes the motion. Controller::load makes a fresh world and the pointers into it, and has to
 * come first in a fixture test. BiteProbe sits on a child of the player and works in both
 * directions: it tells the controller whether a bite is on and records the movement amount it is
 * sent. It takes part only when load is asked for hooks.
 */
#include "platform/controller/third_person_controller.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/input/input.hpp"
#include "platform/controller/controller_hooks.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

// Stands in for the game's animation behaviour: the two values the controller meets.
class BiteProbe : public Behaviour, public ControllerHooks {
  public:
    // The last amount written; it stays 0 until the controller writes.
    float ani1 = 0;
    // Tests set this directly to begin and end a bite.
    bool enemykil = false;
    // Counts the calls, because ani1 alone can't tell a repeated value from no write at all.
    int writes = 0;

    static void describe(TypeBuilder<BiteProbe>& t) {
        t.field("ani1", &BiteProbe::ani1).field("enemykil", &BiteProbe::enemykil);
    }
    // Offering itself to the service is what links the probe to the controller; neither the scene
    // nor the fixture connects them. Once the probe is destroyed the service's hooks() must be
    // null, which a later test checks.
    void onCreated() override { world().system<ControllerHooksService>()->offer(*this, *this); }
    void setMovementAmount(float amount) override {
        ani1 = amount;
        ++writes;
    }
    bool biteInProgress() const override { return enemykil; }
};

// One physics step a frame, so a second of frames is a second of steps.
constexpr double frameTime = 0.02;

// The probe is in the scene either way, so load can look it up; withHooks merely makes its object
// active or inactive. "Cam" is always there too, but has no effect until controllerFields names it
// as the camera. controllerFields needs a leading comma, and cameraRotation is the text of a JSON
// array in degrees.
std::string scene(const std::string& controllerFields, bool withHooks,
                  const std::string& cameraRotation = "[0, 0, 0]") {
    return fmt::format(R"({{
  "objects": [
    {{ "name": "Stick", "components": [ {{ "type": "TouchJoystick" }} ] }},
    {{ "name": "Sprint", "components": [ {{ "type": "TouchButton", "fields": {{ "control": "sprint" }} }} ] }},
    {{ "name": "Cam", "rotation": {} }},
    {{ "name": "Croc", "components": [ {{ "type": "ThirdPersonController", "fields": {{
        "joystick": "Stick", "sprintButton": "Sprint"{} }} }} ],
      "children": [ {{ "name": "Model", "active": {}, "components": [ {{ "type": "BiteProbe" }} ] }} ] }}
  ]
}})",
                       cameraRotation, controllerFields, withHooks ? "true" : "false");
}

class Controller : public ::testing::Test {
  protected:
    // May be called again within a test, as the loops over cases do. That replaces the world, so
    // changed speeds, a pressed button and the old pointers don't carry over.
    void load(const std::string& fields, bool withHooks = false,
              const std::string& cameraRotation = "[0, 0, 0]") {
        WorldOptions options;
        options.frameTime = frameTime;
        // BiteProbe is a type of this test and not of the engine, so it has to be registered under
        // the name the scene uses before the scene is built.
        options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<BiteProbe>("BiteProbe"); }));
        world = test::worldWithScene(scene(fields, withHooks, cameraRotation), std::move(options));
        croc = world->findPath("Croc");
        controller = croc->getComponent<ThirdPersonController>();
        stick = world->findPath("Stick")->getComponent<TouchJoystick>();
        input = world->system<Input>();  // the joystick takes the engine's axes each frame
        sprint = world->findPath("Sprint")->getComponent<TouchButton>();
        probe = world->findPath("Croc/Model")->getComponent<BiteProbe>();
        world->frame();
    }
    Vec3 position() const { return croc->transform().position(); }
    // Reads from 0 up to 360 in these tests: 120 degrees to the left comes out as 240.
    float yaw() const { return croc->transform().eulerAngles().y; }

    std::unique_ptr<World> world;
    SceneObject* croc = nullptr;
    ThirdPersonController* controller = nullptr;
    TouchJoystick* stick = nullptr;
    Input* input = nullptr;
    TouchButton* sprint = nullptr;
    BiteProbe* probe = nullptr;
};

// Three different values, so the distance covered in a second tells which gait was used.
constexpr const char* speeds = R"(, "freeWalkSpeed": 1, "freeRunSpeed": 3, "freeSprintSpeed": 6)";

// The speed is linear in two pieces: from 0 to walking for lengths up to 0.5, then from walking to
// running up to 1. A length of 0.75 gives 1 + (0.75 - 0.5) / 0.5 x (3 - 1) = 2. Sprinting skips
// this scale and gives its full speed for any input except none.
TEST_F(Controller, GaitFollowsTheInputLengthAndTheSprintButton) {
    struct Case {
        Vec2 axes;
        bool sprint;
        float speed;
    };
    const Case cases[] = {
        {{0, 0.25f}, false, 0.5f},  // half way to walking
        {{0, 0.5f}, false, 1},      // walk
        {{0, 0.75f}, false, 2},     // half way from walk to run
        {{0, 1}, false, 3},         // run
        {{0, 1}, true, 6},          // sprint
        {{0, 0.3f}, true, 6},       // sprint with any input
        {{0, 0}, true, 0},          // no input, no sprint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("axes ({}, {}), sprint {}", c.axes.x, c.axes.y, c.sprint));
        load(speeds);
        input->setAxes(c.axes);
        if (c.sprint) sprint->press();
        Vec3 start = position();
        // One second exactly, so the metres moved equal the speed and the same number serves both
        // checks.
        world->step(1.0);
        EXPECT_NEAR(controller->moveSpeed, c.speed, 1e-4f);
        EXPECT_NEAR(position().z - start.z, c.speed, 1e-3f);
        EXPECT_NEAR(position().x, start.x, 1e-4f);
        EXPECT_NEAR(position().y, start.y, 1e-6f) << "the ground height is kept";
    }
}

TEST_F(Controller, FreeModeTurnsTowardTheInputAtItsTurningSpeedThenWalksThatWay) {
    load(R"(, "freeTurnSpeed": 0.5, "freeRunSpeed": 2)");  // half a turn a second: 3.6 degrees a step
    input->setAxes({1, 0});
    // Ten steps of 3.6 make 36 degrees, and the 15 after them complete 25 x 3.6 = 90.
    world->frames(10);
    EXPECT_NEAR(yaw(), 36, 0.01f);
    world->frames(15);
    EXPECT_NEAR(yaw(), 90, 0.01f);
    // Taken after the turn has finished, so ground covered while turning doesn't count towards the
    // 2 m.
    Vec3 before = position();
    world->step(1.0);
    EXPECT_NEAR(position().x - before.x, 2, 1e-3f);
    EXPECT_NEAR(position().z - before.z, 0, 1e-3f);
    EXPECT_NEAR(yaw(), 90, 0.01f) << "no overshoot";

    input->setAxes({0, -1});  // turns the short way round, toward 180
    world->frames(10);
    EXPECT_NEAR(yaw(), 126, 0.01f);
    input->setAxes({-1, 0});  // toward 270, from 126 the short way is on through 180
    // From 126 the target at 270 is 144 degrees ahead or 216 back. Ten more steps forward give 126
    // + 36 = 162.
    world->frames(10);
    EXPECT_NEAR(yaw(), 162, 0.01f);
}

// The camera's tilt must not shorten the move. If its tilted forward were used as it is, a 3 m
// walk would shrink to 3 x cos 20 = 2.82 m and miss the 2.9 m bound.
TEST_F(Controller, InputIsRelativeToTheCameraWhenOneIsSet) {
    load(R"(, "camera": "Cam", "freeTurnSpeed": 10)", false, "[20, 90, 0]");  // looking along +x, tilted down
    input->setAxes({0, 1});
    // Time to turn first: a quarter turn at 10 turns a second takes two steps, so the measured
    // second below is a straight walk.
    world->step(0.5);
    EXPECT_NEAR(yaw(), 90, 0.01f);
    Vec3 before = position();
    world->step(1.0);
    Vec3 moved = position() - before;
    EXPECT_GT(moved.x, 2.9f);
    EXPECT_NEAR(moved.z, 0, 1e-3f);
}

TEST_F(Controller, StrafingFacesTheCameraAndMovesAlongTheInputWithoutTurningToIt) {
    load(R"(, "camera": "Cam", "strafing": true, "strafeTurnSpeed": 1, "strafeRunSpeed": 2)", false,
         "[0, 90, 0]");
    input->setAxes({1, 0});  // the camera's right: world -z
    // The first second is for turning to the camera's forward, and the move is measured over the
    // next one. Facing +x while moving along -z shows that facing and direction of travel are
    // separate here.
    world->step(1.0);
    EXPECT_NEAR(yaw(), 90, 0.01f) << "faces the camera's forward";
    Vec3 before = position();
    world->step(1.0);
    EXPECT_NEAR(position().z - before.z, -2, 1e-3f);
    EXPECT_NEAR(position().x - before.x, 0, 1e-3f);
    EXPECT_NEAR(yaw(), 90, 0.01f);
}

// Steering from the crocodile's own facing: the stick's x turns it, its y walks it.
constexpr const char* steering = R"(, "steerFromFacing": true, "turnRate": 120, "freeRunSpeed": 2)";

// The stick's x scales the rate, so half right gives 60 degrees. The diagonal is first squared to
// full on both axes; without that, 0.707 x 120 would give only about 85. Turning left 120 degrees
// reads as 240.
TEST_F(Controller, SteeringFromFacingTurnsAtTheTurnRateForAsLongAsTheStickIsHeld) {
    struct Case {
        const char* name;
        Vec2 axes;
        float ease;
        float yawAfterOneSecond;  // and once the ease-out has run
        float tolerance;
    };
    const Case cases[] = {
        {"right, at once", {1, 0}, 0, 120, 0.01f},
        {"left, at once", {-1, 0}, 0, 240, 0.01f},
        {"half right", {0.5f, 0}, 0, 60, 0.01f},
        {"a keyboard diagonal turns fully", {0.70710678f, 0.70710678f}, 0, 120, 0.01f},
        // Eased: 0.1 s to the full rate and 0.1 s back, so a 1 s hold still turns 120 degrees.
        {"right, eased", {1, 0}, 0.1f, 120, 1.5f},
        {"left, eased", {-1, 0}, 0.1f, 240, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load(fmt::format(R"({}, "turnEase": {})", steering, c.ease));
        input->setAxes(c.axes);
        world->step(1.0);
        input->setAxes({0, 0});
        // Twice the longest ease, so the eased cases have come to rest before the exact comparison
        // with 0.
        world->step(0.2);
        // Easing in loses 120 x 0.1 / 2 = 6 degrees and easing out gives them back. The ramps go
        // in steps, hence the wider tolerance of the eased cases.
        EXPECT_NEAR(yaw(), c.yawAfterOneSecond, c.tolerance);
        EXPECT_EQ(controller->turnVelocity, 0) << "still once the stick is let go";
    }
}

TEST_F(Controller, SteeringEasesTheTurnInAndOut) {
    // Reaching 120 a second within 0.1 s means the turn speed changes by 24 with each 0.02 s step,
    // which gives 72 after three.
    load(fmt::format(R"({}, "turnEase": 0.1)", steering));
    input->setAxes({1, 0});
    world->step(0.06);
    EXPECT_NEAR(controller->turnVelocity, 72, 0.01f) << "three steps of 0.02 s toward 120 a second";
    // Turning at the full rate from the start would give 7.2 degrees in this time. The bound is
    // half of that, and the steps of 24, 48 and 72 add up to about 2.9.
    EXPECT_LT(yaw(), 0.06f * 120 / 2 + 0.01f);
    // Two more steps would be enough; the other three show that the speed stops at the turn rate.
    world->step(0.1);
    EXPECT_NEAR(controller->turnVelocity, 120, 0.01f);
    input->setAxes({0, 0});
    // This frame and the 0.04 s after it are three steps, which take off at most 72 of the 120, so
    // the turn must still be running.
    world->frame();
    world->step(0.04);
    EXPECT_GT(controller->turnVelocity, 0) << "it slows down instead of stopping dead";
    EXPECT_LT(controller->turnVelocity, 120);
}

TEST_F(Controller, SteeringWalksAlongItsFacingForwardAndBackAtHalfSpeed) {
    load(steering);
    // At the configured 120 a step is 2.4 degrees, and 90 is not a whole number of those. At 100 a
    // step is 2, so 45 frames make exactly a quarter turn. The controller is expected to pick up
    // the changed field while running.
    controller->turnRate = 100;
    input->setAxes({1, 0});
    world->frames(45);  // a quarter turn at 100 a second: facing +x
    input->setAxes({0, 1});
    // Lets the new input take hold, so the measured second holds no rest of the turn.
    world->frame();
    EXPECT_NEAR(yaw(), 90, 0.5f);
    Vec3 before = position();
    world->step(1.0);
    EXPECT_NEAR(position().x - before.x, 2, 0.05f);
    EXPECT_NEAR(position().z - before.z, 0, 0.05f);
    EXPECT_NEAR(yaw(), 90, 0.5f) << "walking straight on does not turn it";

    input->setAxes({0, -1});
    world->frame();
    before = position();
    world->step(1.0);
    // Half of the 2 m/s run speed, in reverse. In free mode the same input would turn the player
    // about; here its facing has to stay.
    EXPECT_NEAR(position().x - before.x, -1, 0.05f) << "backing up at half the speed, still facing +x";
    EXPECT_NEAR(yaw(), 90, 0.5f);
}

// Camera and rotation are the same as in the free mode test, which ends up walking along +x, so
// steerFromFacing alone accounts for the different direction.
TEST_F(Controller, SteeringNeverLooksAtTheCamera) {
    // A camera looking along +x: the old free mode would walk there, this one walks along +z.
    load(fmt::format(R"({}, "camera": "Cam")", steering), false, "[20, 90, 0]");
    input->setAxes({0, 1});
    world->frame();
    const Vec3 before = position();
    world->step(1.0);
    EXPECT_NEAR(position().z - before.z, 2, 0.05f);
    EXPECT_NEAR(position().x - before.x, 0, 1e-4f);
    EXPECT_NEAR(yaw(), 0, 1e-3f);
}

TEST_F(Controller, ABiteStopsASteeredTurnAtOnce) {
    load(fmt::format(R"({}, "turnEase": 0.5)", steering), true);
    input->setAxes({1, 1});
    world->step(0.5);
    // Makes sure there is a fast turn to stop; otherwise the checks below would pass without
    // showing anything.
    ASSERT_GT(controller->turnVelocity, 100);
    probe->enemykil = true;
    // One frame for the controller to see the flag. The stick stays pushed through the whole bite,
    // so standing still can't come from missing input.
    world->frame();
    const float heldYaw = yaw();
    const Vec3 held = position();
    world->step(0.5);
    EXPECT_EQ(controller->turnVelocity, 0);
    // This is what shows that the stop is immediate: easing out over 0.5 s would add up to 120 x
    // 0.5 / 2 = 30 degrees.
    EXPECT_FLOAT_EQ(yaw(), heldYaw);
    EXPECT_EQ(position(), held);
}

TEST_F(Controller, ATurnRateOrEaseOutOfRangeIsNamedByTheCheckAndNeverSpoilsTheFacing) {
    struct Case {
        const char* fields;
        const char* problem;
    };
    const Case cases[] = {
        {R"("turnRate": -30)", "turnRate is out of range: 0 to 100000 degrees a second"},
        {R"("turnRate": 1e9)", "turnRate is out of range: 0 to 100000 degrees a second"},
        {R"("turnEase": -1)", "turnEase is out of range: 0 seconds or more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Written out instead of using `steering`, which already holds a turnRate and would put
        // that key in twice.
        load(fmt::format(R"(, "steerFromFacing": true, {})", c.fields));
        std::vector<std::string> problems;
        for (const auto& e : world->registry().find<ThirdPersonController>()->expectations)
            if (auto p = e.check(*controller)) problems.push_back(*p);
        EXPECT_EQ(problems, std::vector<std::string>{c.problem});
        input->setAxes({1, 1});
        world->step(0.5);
        // False for NaN and for infinity. The test requires that the facing stays a usable number,
        // not that it turns at some particular rate.
        EXPECT_TRUE(std::isfinite(yaw()));
        EXPECT_TRUE(std::isfinite(controller->turnVelocity));
    }
}

// The vector is stretched until its larger part equals its length, with the length capped at 1.
// (0.3, 0.4) has length 0.5, so both parts are multiplied by 0.5 / 0.4 = 1.25 to give (0.375,
// 0.5). Zero input has no larger part to divide by and has to come back as zero.
TEST(ControllerSquareAxes, ADiagonalAtFullLengthIsFullOnBothAxes) {
    struct Case {
        Vec2 in, out;
    };
    const Case cases[] = {
        {{0, 0}, {0, 0}},
        {{1, 0}, {1, 0}},
        {{0, -0.5f}, {0, -0.5f}},
        {{0.70710678f, 0.70710678f}, {1, 1}},
        {{-0.70710678f, 0.70710678f}, {-1, 1}},
        {{0.3f, 0.4f}, {0.375f, 0.5f}},  // half way out at a slant
        {{2, 0}, {1, 0}},                // past the rim
    };
    for (const Case& c : cases) {
        const Vec2 got = ThirdPersonController::squareAxes(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-5f) << c.in.x << ", " << c.in.y;
        EXPECT_NEAR(got.y, c.out.y, 1e-5f) << c.in.x << ", " << c.in.y;
    }
}

// The amount is |x| + |y|, at most 1, plus 0.5 for a sprint with input: (0.3, 0.4) gives 0.7, and
// (1, -1) sprinting gives 1 + 0.5 = 1.5. Without input the sprint adds nothing.
TEST_F(Controller, FreeModeWritesTheMovementAmountEveryFrame) {
    load(speeds, true);
    struct Case {
        Vec2 axes;
        bool sprint;
        float amount;
    };
    const Case cases[] = {
        {{0.3f, 0.4f}, false, 0.7f}, {{-0.6f, 0.2f}, false, 0.8f}, {{1, 1}, false, 1},
        {{0.5f, 0}, true, 1},        {{1, -1}, true, 1.5f},        {{0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("axes ({}, {}), sprint {}", c.axes.x, c.axes.y, c.sprint));
        input->setAxes(c.axes);
        if (c.sprint) {
            sprint->press();
        } else {
            // All cases share one world here, so the button keeps its state from the case before
            // and has to be let go explicitly.
            sprint->release();
        }
        int before = probe->writes;
        world->frames(3);
        // One write for each frame even though the amount doesn't change in between.
        EXPECT_EQ(probe->writes - before, 3);
        EXPECT_NEAR(probe->ani1, c.amount, 1e-5f);
    }
}

TEST_F(Controller, StrafingWritesNoMovementAmount) {
    load(R"(, "strafing": true)", true);
    input->setAxes({1, 0});
    world->frames(5);
    // ani1 would also be 0 if 0 had been written; the count shows that nothing was.
    EXPECT_EQ(probe->writes, 0);
    EXPECT_EQ(probe->ani1, 0);
}

// The scene configures 1 and 3 for free walking and running, so reading 0.1 and 2 shows that the
// controller overwrites its own fields while hooks are present. The free sprint speed isn't
// overwritten and keeps the configured 6.
TEST_F(Controller, TheHooksSetTheHuntSpeedsAndLeaveTheFreeSprintSpeed) {
    load(speeds, true);
    world->frame();
    EXPECT_FLOAT_EQ(controller->freeWalkSpeed, 0.1f);
    EXPECT_FLOAT_EQ(controller->freeRunSpeed, 2);
    EXPECT_FLOAT_EQ(controller->freeTurnSpeed, 1);
    EXPECT_FLOAT_EQ(controller->strafeTurnSpeed, 1);
    EXPECT_FLOAT_EQ(controller->strafeWalkSpeed, 0.1f);
    EXPECT_FLOAT_EQ(controller->strafeRunSpeed, 2);
    EXPECT_FLOAT_EQ(controller->strafeSprintSpeed, 4);
    EXPECT_FLOAT_EQ(controller->freeSprintSpeed, 6);

    input->setAxes({0, 1});
    Vec3 before = position();
    world->step(1.0);
    EXPECT_NEAR(position().z - before.z, 2, 1e-3f);
}

TEST_F(Controller, ABiteHoldsTheCrocodileStillUntilItEnds) {
    load(speeds, true);
    input->setAxes({1, 0});
    sprint->press();
    world->step(0.1);
    probe->enemykil = true;
    // The controller gets a frame to notice the bite before the place and facing to be held are
    // recorded. Stick and sprint stay pressed throughout.
    world->frame();
    const Vec3 held = position();
    const float heldYaw = yaw();
    world->step(1.0);
    EXPECT_EQ(position(), held);
    EXPECT_FLOAT_EQ(yaw(), heldYaw);
    EXPECT_EQ(controller->moveSpeed, 0);
    // The zeros are written into the speed fields themselves, so a bite wipes out what was there.
    // They are filled again once it is over, or the turn and walk would stay at 0.
    EXPECT_EQ(controller->freeTurnSpeed, 0);
    EXPECT_EQ(controller->strafeTurnSpeed, 0);
    EXPECT_EQ(controller->strafeWalkSpeed, 0);
    EXPECT_EQ(controller->strafeRunSpeed, 0);
    EXPECT_EQ(controller->strafeSprintSpeed, 0);
    EXPECT_FLOAT_EQ(controller->freeSprintSpeed, 6) << "the free sprint speed is left as configured";

    probe->enemykil = false;
    world->step(0.2);
    // At 6 m/s the 0.2 s are worth up to 1.2 m; the lower bound leaves room for a frame lost in
    // noticing the end and for turning.
    EXPECT_GT(glm::length(position() - held), 0.5f) << "moving again after the bite";
    EXPECT_FLOAT_EQ(controller->moveSpeed, 6);
}

TEST_F(Controller, WithoutHooksOrWhenTheirOwnerIsGoneTheConfiguredSpeedsStay) {
    load(speeds, true);
    // Removes the Model object along with the probe on it, so `probe` must not be used from here
    // on.
    world->destroy(probe->object());
    world->frame();
    // Set again because the hooks had already changed it to 2 while they were present. If they
    // still had any effect, it would go back to 2 during the second below.
    controller->freeRunSpeed = 3;
    input->setAxes({0, 1});
    world->step(1.0);
    EXPECT_FLOAT_EQ(controller->freeRunSpeed, 3);
    EXPECT_NEAR(controller->moveSpeed, 3, 1e-5f);
    // The service must let go of the destroyed probe instead of keeping a pointer to it.
    EXPECT_EQ(world->system<ControllerHooksService>()->hooks(), nullptr);
}

TEST_F(Controller, AHiddenJoystickOrAMissingOneLeavesThePlayerStanding) {
    load(speeds);
    input->setAxes({0, 1});
    stick->object().setActive(false);
    Vec3 before = position();
    world->step(0.5);
    EXPECT_EQ(position(), before);

    // Cleared before the stick is shown again, so no step runs with a working joystick. The second
    // half then tests the missing joystick alone, with the axes still pushed forward.
    controller->joystick = nullptr;
    stick->object().setActive(true);
    world->step(0.5);
    EXPECT_EQ(position(), before);
    // A missing joystick is an accepted setup and must not add to the engine's own log count.
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// A walker whose animator declares "Speed", a wall 3 m ahead of it.
constexpr const char* walkerScene = R"({
  "assets": { "controllers": { "walker": {
    "default": "idle",
    "parameters": { "Speed": 0.0 },
    "states": [ { "name": "idle", "loop": true }, { "name": "walk", "loop": true } ],
    "transitions": [
      { "from": "idle", "to": "walk", "when": [ { "param": "Speed", "greater": 0.1 } ] },
      { "from": "walk", "to": "idle", "when": [ { "param": "Speed", "less": 0.1 } ] } ] } } },
  "objects": [
    { "name": "Stick", "components": [ { "type": "TouchJoystick" } ] },
    { "name": "Wall", "position": [0, 1, 3],
      "components": [ { "type": "BoxCollider", "fields": { "size": [10, 2, 0.2] } } ] },
    { "name": "Walker", "components": [
      { "type": "ThirdPersonController", "fields": { "joystick": "Stick", "freeRunSpeed": 2 } },
      { "type": "Animator", "fields": { "controller": "walker" } } ] }
  ]
})";

// A plain test with a scene of its own, since the walker needs an Animator and a wall. The
// controller feeds the "Speed" parameter, and the transitions switch between idle and walk at 0.1,
// so the state name shows whether the value reached the animator.
TEST(ControllerAnimator, TheAnimatorsSpeedIsTheGroundSpeedOfTheMoveWallsIncluded) {
    WorldOptions options;
    options.frameTime = frameTime;
    auto world = test::worldWithScene(walkerScene, std::move(options));
    SceneObject* walker = world->findPath("Walker");
    auto* animator = walker->getComponent<Animator>();
    auto* controller = walker->getComponent<ThirdPersonController>();
    world->frame();
    EXPECT_EQ(animator->currentStateName(), "idle");

    world->system<Input>()->setAxes({0, 1});
    world->step(0.5);
    EXPECT_NEAR(animator->getFloat("Speed"), 2, 1e-3f);
    EXPECT_EQ(animator->currentStateName(), "walk");

    // Unblocked, 2.5 s at 2 m/s would bring the walker to z = 5, past the wall at 3. moveSpeed
    // keeps what the input asks for, while "Speed" follows the distance really covered, so a
    // blocked walker doesn't walk on the spot.
    world->step(2.0);  // at the wall: the gait still asks for 2 m/s, the walker stands
    EXPECT_LT(walker->transform().position().z, 3);
    EXPECT_EQ(controller->moveSpeed, 2);
    EXPECT_LT(animator->getFloat("Speed"), 0.1f);
    EXPECT_EQ(animator->currentStateName(), "idle");

    world->system<Input>()->setAxes({0, -1});  // turns about and walks away
    world->step(1.0);
    EXPECT_EQ(animator->currentStateName(), "walk");
    world->system<Input>()->setAxes({0, 0});
    world->step(0.1);
    // Exactly 0 and not just small: with no input there is no movement to measure. Being below
    // 0.1, it also brings the animator back to idle.
    EXPECT_EQ(animator->getFloat("Speed"), 0);
    EXPECT_EQ(animator->currentStateName(), "idle");
}

}  // namespace
}  // namespace croc::platform
