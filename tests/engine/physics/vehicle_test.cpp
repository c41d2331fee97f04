// Cars on Bullet's raycast vehicle: top speed, brakes, steering, reverse, the
// wheels' poses, what the wheel rays see, and the checks on a car's data.
#include "engine/physics/vehicle.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/physics/rigid_body.hpp"
#include "tests/engine/script/script_run.hpp"
#include "tests/platform/vehicle/car_scene.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using scene::Json;
using ::testing::HasSubstr;

// Has to agree with Clock::fixedStep, since seconds() turns time into frames with it and
// carWorld() runs one step in each frame.
constexpr int stepsPerSecond = 50;
constexpr float dt = static_cast<float>(Clock::fixedStep);

// With the frame time equal to the step, frame() advances the physics by exactly one step, which
// lets the tests count steps and compare wheel poses from one step to the next.
std::unique_ptr<World> carWorld(Json objects) {
    WorldOptions options;
    options.frameTime = Clock::fixedStep;  // one physics step a frame
    return worldWithScene(scene::sceneText(std::move(objects)), std::move(options));
}

// A car alone on a ground long enough for a minute at top speed.
std::unique_ptr<World> flatWorld(Json vehicle = Json::object(), Json body = Json::object()) {
    // The car starts slightly above its resting height and drops onto its springs, which is why
    // many tests wait before they measure. `vehicle` and `body` change fields of the car's Vehicle
    // and RigidBody.
    return carWorld(Json::array({cars::ground(6000), cars::car("Car", {0, 0.6f, 0}, 0, vehicle, body)}));
}

void seconds(World& w, float s) {
    // Rounds to the nearest whole step, because a float product can fall just below the integer
    // and a plain cast would then lose a step.
    w.frames(static_cast<int>(std::lround(s * stepsPerSecond)));
}

Transform& carPose(World& w) {
    return objectAt(w, "Car").transform();
}

// Heading in degrees: 0 along +z and positive towards +x, so (1, 0, 0) gives 90. It wraps at ±180,
// so a car that turns further than that changes sign.
float yawOf(const Vec3& forward) {
    return glm::degrees(std::atan2(forward.x, forward.z));
}

TEST(Vehicle, FullThrottleSettlesAtASteadyTopSpeed) {
    for (float top : {20.0f, 40.0f}) {
        auto w = flatWorld({{"topSpeed", top}});
        auto& v = componentAt<Vehicle>(*w, "Car");
        // Lets the car settle on its springs before it is driven.
        seconds(*w, 1);
        v.throttle = 1;
        seconds(*w, 28);
        // Speed is compared over the last 2 s, after 28 s of throttle, to tell a car that has
        // settled from one that is still creeping up.
        const float before = v.speed;
        seconds(*w, 2);
        EXPECT_NEAR(v.speed, before, 0.01f) << "still gaining or losing at top speed " << top;
        // The car settles a little under topSpeed, because the drive force fades to nothing there
        // while drag remains. For 40 the range allowed is 34 to 40.
        EXPECT_GT(v.speed, 0.85f * top);
        EXPECT_LE(v.speed, top);
        EXPECT_EQ(v.groundedWheels, 4);
        EXPECT_NEAR(carPose(*w).position().x, 0, 0.01f) << "drifted sideways on a straight run";
        EXPECT_GT(carPose(*w).forward().z, 0.9999f);
        // The bound is the distance covered in 28 s at the lowest speed allowed, 952 m for a top
        // speed of 40; the full 30 s under throttle leaves room for the run-up.
        EXPECT_GT(carPose(*w).position().z, 0.85f * top * 28);
    }
}

TEST(Vehicle, BrakesStopTheCarAndHoldIt) {
    struct Case {
        const char* name;
        float throttle;
    };
    // A braking car gets no engine force, whatever the throttle says.
    for (const Case& c : {Case{"brake alone", 0}, Case{"brake with the throttle held", 1}}) {
        auto w = flatWorld();
        auto& v = componentAt<Vehicle>(*w, "Car");
        v.throttle = 1;
        seconds(*w, 8);
        // Braking from a crawl would prove little, and the bounds below divide by the deceleration
        // starting from this speed.
        ASSERT_GT(v.speed, 25) << c.name;
        const float from = carPose(*w).position().z;
        const float v0 = v.speed;
        v.throttle = c.throttle;
        v.brake = 1;
        int steps = 0;
        // The cap of ten seconds makes a car that never stops fail the time check instead of
        // hanging the test.
        while (v.speed > 0.05f && steps < 10 * stepsPerSecond) {
            w->frame();
            ++steps;
        }
        // 12 kN on 1200 kg: 10 m/s², and the drag a little more.
        constexpr float decel = 10;
        // Stopping takes v0 / decel and v0² / (2 decel). From 30 m/s that is 3 s and 45 m, so 2.4
        // to 3.15 s and 36 to 47.25 m pass. The lower bounds are looser because drag shortens the
        // stop.
        EXPECT_LT(static_cast<float>(steps) * dt, 1.05f * v0 / decel) << c.name;
        EXPECT_GT(static_cast<float>(steps) * dt, 0.8f * v0 / decel) << c.name;
        const float distance = carPose(*w).position().z - from;
        EXPECT_LT(distance, 1.05f * v0 * v0 / (2 * decel)) << c.name;
        EXPECT_GT(distance, 0.8f * v0 * v0 / (2 * decel)) << c.name;
        const float stopped = carPose(*w).position().z;
        // The brake stays on, and in the second case the throttle too, so this also shows that the
        // held throttle does not pull the car away from standstill.
        seconds(*w, 3);
        EXPECT_NEAR(carPose(*w).position().z, stopped, 0.02f) << c.name << ": crept on under the brake";
    }
}

TEST(Vehicle, SteeringTurnsTheCarItsWay) {
    struct Case {
        float steer;
        int turn;  // sign of the heading change: right positive
    };
    // Full lock both ways, half lock, and straight ahead as the control that the car has no pull
    // of its own.
    for (const Case& c : {Case{1, 1}, Case{0.5f, 1}, Case{-1, -1}, Case{0, 0}}) {
        auto w = flatWorld();
        auto& v = componentAt<Vehicle>(*w, "Car");
        v.throttle = 0.4f;
        v.steer = c.steer;
        // Kept short so that the heading stays inside the ±180 range of yawOf(); a longer turn
        // could wrap and flip the sign tested below.
        seconds(*w, 2);
        const float yaw = yawOf(carPose(*w).forward());
        const float x = carPose(*w).position().x;
        if (c.turn == 0) {
            EXPECT_NEAR(yaw, 0, 0.01f);
            EXPECT_NEAR(x, 0, 0.01f);
        } else {
            // Multiplying by the expected sign lets one bound serve both sides: a yaw of -30 with
            // turn -1 becomes 30.
            EXPECT_GT(yaw * static_cast<float>(c.turn), 20) << "steer " << c.steer;
            EXPECT_GT(x * static_cast<float>(c.turn), 1) << "steer " << c.steer;
        }
    }
    // Half the lock turns wider than full lock.
    auto turned = [](float steer) {
        auto w = flatWorld();
        auto& v = componentAt<Vehicle>(*w, "Car");
        v.throttle = 0.4f;
        v.steer = steer;
        seconds(*w, 2);
        return yawOf(carPose(*w).forward());
    };
    // The margin of 5 degrees keeps a steering input that is merely cut to full lock, or ignored,
    // from passing.
    EXPECT_GT(turned(1), turned(0.5f) + 5);
}

TEST(Vehicle, ReverseSettlesAtTheReverseSpeed) {
    // The limit is written as a positive number, while throttle and speed are negative in reverse,
    // hence the range from -8 to -6.8 below.
    auto w = flatWorld({{"reverseSpeed", 8}});
    auto& v = componentAt<Vehicle>(*w, "Car");
    v.throttle = -1;
    seconds(*w, 15);
    EXPECT_LT(v.speed, -0.85f * 8);
    EXPECT_GE(v.speed, -8);
    EXPECT_LT(carPose(*w).position().z, -50);
}

// Calls the force calculation on a Vehicle outside any world, so the figures depend on its fields
// alone and not on springs, grip or drag.
TEST(Vehicle, DriveForceFadesNearEachLimitAndIsShared) {
    Vehicle v;
    // The handles point to nothing: the share of each wheel depends on how many are listed, two in
    // front and two behind.
    v.frontWheels = List<Handle<SceneObject>>(std::vector<Handle<SceneObject>>(2));
    v.rearWheels = List<Handle<SceneObject>>(std::vector<Handle<SceneObject>>(2));
    v.engineForce = 8000;
    v.topSpeed = 40;
    v.reverseSpeed = 10;
    struct Case {
        bool front, rear;
        float throttle, speed, force;
    };
    // The force is engineForce × throttle × fade, split among the driven wheels. With a top speed
    // of 40 the fade runs over the last fifth, 32 to 40: at 36 it is 4 / 8 = 0.5, so 8000 × 0.5 /
    // 2 = 2000. In reverse it runs from 8 to 10, so at -9 it is again 0.5. With no wheel driven
    // the answer is 0, not a division by zero.
    const Case cases[] = {
        {false, true, 1, 0, 4000},      // two driven wheels share it
        {true, true, 1, 0, 2000},       // four
        {false, true, 0.5f, 10, 2000},  // in proportion to the throttle
        {false, true, 1, 32, 4000},     // full up to the last fifth of the range
        {false, true, 1, 36, 2000},     // half way through the fade
        {false, true, 1, 40, 0},        // none at the top
        {false, true, 1, 45, 0},        // nor past it
        {false, true, 1, -5, 4000},     // rolling back: full forward force
        {false, true, -1, 0, -4000},    // reverse
        {false, true, -1, -9, -2000},   // fading near the reverse speed
        {false, true, -1, -10, 0},      // none at it
        {false, false, 1, 0, 0},        // nothing driven
        {false, true, 0, 5, 0},         // no throttle
    };
    for (const Case& c : cases) {
        v.frontDrive = c.front;
        v.rearDrive = c.rear;
        EXPECT_NEAR(v.driveForcePerWheel(c.throttle, c.speed), c.force, 0.5f)
            << "throttle " << c.throttle << " at " << c.speed;
    }
}

// The spin of a wheel's local rotation about x, in degrees, with no steering.
float spinOf(const Quat& q) {
    // A turn by a about x has x = sin(a/2) and w = cos(a/2), so twice the arctangent gives a back.
    // The result can jump by a whole turn between two steps.
    return glm::degrees(2 * std::atan2(q.x, q.w));
}

TEST(Vehicle, WheelPosesShowSuspensionSteeringAndRolling) {
    auto w = flatWorld({{"maxSteerAngle", 25}, {"suspensionStiffness", 30}});
    auto& v = componentAt<Vehicle>(*w, "Car");
    seconds(*w, 2);
    // At rest each spring holds a quarter of the weight: g / (4 k) of compression, the wheel that much
    // higher in the car than its place in the scene.
    for (const char* name : {"Car/FL", "Car/FR", "Car/RL", "Car/RR"}) {
        const Transform& t = objectAt(*w, name).transform();
        // With a stiffness of 30 that is 9.81 / 120, about 0.082 m. The wheel's x and z must keep
        // their scene values, as the suspension moves it along y only.
        EXPECT_NEAR(t.localPosition().y, 9.81f / (4 * 30), 0.005f) << name;
        EXPECT_NEAR(std::fabs(t.localPosition().x), 0.8f, 1e-5f) << name;
        EXPECT_NEAR(std::fabs(t.localPosition().z), 1.35f, 1e-5f) << name;
        EXPECT_NEAR(spinOf(t.localRotation()), 0, 0.5f) << name << " rolled while standing";
    }

    v.throttle = 0.5f;
    seconds(*w, 4);
    // The throttle is released and one step run before measuring, so that the driving force does
    // not make the wheel spin faster than the road passes.
    v.throttle = 0;
    w->frame();
    const float before = spinOf(objectAt(*w, "Car/RL").transform().localRotation());
    const float speed = v.speed;
    w->frame();
    const float after = spinOf(objectAt(*w, "Car/RL").transform().localRotation());
    // At a crawl the 5 % tolerance would be too small an angle to tell anything.
    ASSERT_GT(speed, 5);
    // Rolling without slip: the wheel turns by the distance over its radius.
    const float expected = glm::degrees(speed * dt / 0.35f);
    // At 10 m/s a step covers 0.2 m, and 0.2 / 0.35 is 0.571 rad or about 32.7 degrees. The two
    // angles go through deltaAngle because a plain subtraction would break where spinOf() jumps.
    EXPECT_NEAR(deltaAngle(before, after), expected, 0.05f * expected);

    v.steer = 1;
    // One step is enough: the wheels take the full steering angle at once.
    w->frame();
    // The axle (x) is untouched by the roll about it: it shows the steering alone.
    auto yawOfWheel = [&](const char* name) {
        // A turn by a about y carries the axle (1, 0, 0) to (cos a, 0, -sin a), hence the minus on
        // z. At full steer the front wheels show maxSteerAngle and the rear ones stay straight.
        const Vec3 axle = objectAt(*w, name).transform().localRotation() * axis::right;
        return glm::degrees(std::atan2(-axle.z, axle.x));
    };
    EXPECT_NEAR(yawOfWheel("Car/FL"), 25, 0.01f);
    EXPECT_NEAR(yawOfWheel("Car/FR"), 25, 0.01f);
    EXPECT_NEAR(yawOfWheel("Car/RL"), 0, 0.01f);
}

// Where the car settles with an extra object in the scene.
struct RideCase {
    const char* name;
    Json objects;   // beside the ground and the car
    Json carExtra;  // extra children of the car
    Json collider;  // fields added to the car's BoxCollider
    // Whether the wheels should find the ground, which decides the set of checks that applies.
    bool grounded;
};

TEST(Vehicle, WheelRaysSeeOnlySolidGroundTheCarMeets) {
    // The slab is 0.1 thick around y = 0.1, so it fills 0.05 to 0.15. A wheel ray that stopped on
    // it would hold the car higher than plainHeight.
    auto slab = [](const char* name, Json fields) {
        fields["size"] = Json::array({50, 0.1, 50});
        return scene::at(scene::object(name, Json::array({scene::component("BoxCollider", fields)})),
                         {0, 0.1f, 0});
    };
    // Measured once on bare ground and used as the reference for each case in which the car should
    // stay up.
    auto plainHeight = [&] {
        auto w = flatWorld();
        seconds(*w, 2);
        return carPose(*w).position().y;
    }();
    const RideCase cases[] = {
        {"a trigger slab above the ground", Json::array({slab("Mist", {{"isTrigger", true}})}), Json::array(),
         Json::object(), true},
        {"the car's own shape in the wheel's path", Json::array(),
         Json::array({scene::at(
             scene::object("Guard", Json::array({scene::component(
                                        "BoxCollider", {{"size", Json::array({0.3, 0.1, 0.3})}})})),
             {-0.8f, 0.1f, 1.35f})}),
         Json::object(), true},
        {"ground on a layer the car does not meet",
         Json::array(),
         Json::array(),
         {{"mask", Json::array({0, 1})}},
         false},
    };
    for (const RideCase& c : cases) {
        Json objects = Json::array({cars::ground(600)});
        // The mask lists layers 0 and 1, so ground moved to layer 5 is outside it. Without a mask
        // the ground keeps its layer.
        if (c.collider.contains("mask")) objects[0]["components"][0]["fields"]["layer"] = 5;
        Json carObject = cars::car("Car", {0, 0.6f, 0});
        for (const auto& child : c.carExtra)
            carObject["children"].push_back(child);
        // Component 1 of the car is its BoxCollider; update() overwrites the keys given and keeps
        // the rest. The edits must come before push_back, which stores a copy.
        carObject["components"][1]["fields"].update(c.collider);
        objects.push_back(carObject);
        for (const auto& o : c.objects)
            objects.push_back(o);
        auto w = carWorld(objects);
        seconds(*w, 2);
        auto& v = componentAt<Vehicle>(*w, "Car");
        if (c.grounded) {
            EXPECT_EQ(v.groundedWheels, 4) << c.name;
            // A tight tolerance on purpose of the comparison: the extra shape must make no
            // difference to the ride height at all, not just leave the wheels grounded.
            EXPECT_NEAR(carPose(*w).position().y, plainHeight, 1e-4f) << c.name;
        } else {
            EXPECT_EQ(v.groundedWheels, 0) << c.name;
            // Two seconds of free fall are nearly 20 m, so -5 is well clear of any position a car
            // resting on the ground could have.
            EXPECT_LT(carPose(*w).position().y, -5) << c.name << ": the car fell through";
        }
    }
}

TEST(Vehicle, CheckNamesBadWheelsAndFields) {
    struct Case {
        const char* name;
        Json vehicle;
        Json body;
        const char* problem;
    };
    // Each row spoils one thing and must give one problem. In the second row FL is already among
    // the front wheels, so a repeat is found across the two lists and not just within one.
    const Case cases[] = {
        {"a wheel that is not a child",
         {{"frontWheels", Json::array({"Car/FL", "Stray"})}},
         Json::object(),
         "Vehicle on 'Car': frontWheels[1] 'Stray' is not a child of the car"},
        {"a wheel named twice",
         {{"rearWheels", Json::array({"Car/RL", "Car/FL"})}},
         Json::object(),
         "Vehicle on 'Car': rearWheels[1] 'FL' is listed twice"},
        {"a wheel that names nothing",
         {{"rearWheels", Json::array({"Car/RL", nullptr})}},
         Json::object(),
         "Vehicle on 'Car': rearWheels[1] names no object"},
        {"no wheels",
         {{"frontWheels", Json::array()}, {"rearWheels", Json::array()}},
         Json::object(),
         "Vehicle on 'Car': frontWheels and rearWheels are both empty"},
        {"nothing driven", {{"rearDrive", false}}, Json::object(), "Vehicle on 'Car': no wheel is driven"},
        {"a body without mass",
         Json::object(),
         {{"mass", 0}},
         "Vehicle on 'Car': the car's RigidBody needs a mass above 0"},
    };
    for (const Case& c : cases) {
        SceneLibrary library;
        // The name given here comes back in the report as "<memory:car>". Stray is in each of
        // these scenes, so the row that names it refers to an object that exists but hangs outside
        // the car.
        library.add({"car"}, scene::sceneText(Json::array(
                                 {cars::ground(), cars::car("Car", {0, 0.6f, 0}, 0, c.vehicle, c.body),
                                  scene::object("Stray")})));
        const CheckReport report = checkScenes(library, [] { return makeWorld(); });
        // Asserted, not expected, because entry 0 is read next; it also fails if one mistake sets
        // off a second message.
        ASSERT_EQ(report.problems.size(), 1u) << c.name << ": " << ::testing::PrintToString(report.problems);
        EXPECT_THAT(report.problems[0], HasSubstr(std::string("<memory:car>: ") + c.problem)) << c.name;
    }
    SceneLibrary good;
    good.add({"car"}, scene::sceneText(Json::array({cars::ground(), cars::car("Car", {0, 0.6f, 0})})));
    // The untouched scene has to pass, or the problems above might come from the scene itself.
    EXPECT_THAT(checkScenes(good, [] { return makeWorld(); }).problems, ::testing::IsEmpty());

    // A number out of range, or of the wrong kind, is refused as it is read: named by its JSON path.
    struct Bad {
        const char* field;
        Json value;
        const char* problem;
    };
    // The allowed ranges differ in their ends: wheelRadius must be above 0, while brakeForce may
    // be 0. A value of the wrong type gets its own message.
    const Bad bad[] = {
        {"wheelRadius", 0, "0 is not allowed: above 0"},
        {"topSpeed", "fast", "expected a number"},
        {"maxSteerAngle", 95, "95 is not allowed: from 0 to 80 degrees"},
        {"brakeForce", -1, "-1 is not allowed: 0 or more"},
        {"rollInfluence", 1.5, "1.5 is not allowed: from 0 to 1"},
        {"throttle", -2, "-2 is not allowed: from -1 to 1"},
    };
    for (const Bad& b : bad) {
        SceneLibrary library;
        library.add({"car"}, scene::sceneText(Json::array(
                                 {cars::ground(), cars::car("Car", {0, 0.6f, 0}, 0, {{b.field, b.value}})})));
        const CheckReport report = checkScenes(library, [] { return makeWorld(); });
        ASSERT_EQ(report.problems.size(), 1u) << b.field << ": " << ::testing::PrintToString(report.problems);
        // In the path, object 1 is the car, after the ground, and component 2 is its Vehicle.
        EXPECT_THAT(report.problems[0],
                    HasSubstr(std::string("<memory:car>: /objects/1/components/2/fields/") + b.field + ": " +
                              b.problem));
    }
}

TEST(Vehicle, AWheelThatIsNotAChildIsLeftOutAndLogged) {
    // The scene check would report this car, but a world still loads it and has to cope.
    auto w = carWorld(Json::array(
        {cars::ground(), scene::object("Stray"),
         cars::car("Car", {0, 0.6f, 0}, 0, {{"frontWheels", Json::array({"Car/FL", "Stray"})}})}));
    auto& v = componentAt<Vehicle>(*w, "Car");
    v.throttle = 1;
    seconds(*w, 2);
    // The bad entry drops out by itself and the other three wheels keep working. Both rear wheels,
    // the driven ones, are among them, so the car can still gain speed.
    EXPECT_EQ(v.groundedWheels, 3);
    EXPECT_GT(v.speed, 5) << "the car still drives on its other wheels";
    EXPECT_TRUE(w->log().contains(
        "Vehicle on 'Car': frontWheels[1] is not a child of the car: the car runs without it"));
    // Wheel poses are written to the scene objects each step, so a stray taken for a wheel would
    // have left the origin. An exact comparison fits because nothing should have written to it.
    EXPECT_EQ(objectAt(*w, "Stray").transform().position(), Vec3(0, 0, 0)) << "a stray object was moved";
}

TEST(Vehicle, ChangedTuningAReplacedBodyAndAReactivatedCarAreTakenUp) {
    auto w = flatWorld({{"suspensionStiffness", 30}});
    auto& v = componentAt<Vehicle>(*w, "Car");
    seconds(*w, 2);
    const float soft = objectAt(*w, "Car/FL").transform().localPosition().y;
    v.suspensionStiffness = 60;
    SceneBuilder builder = w->sceneBuilder();
    // The field was set directly in C++, so this call plays the part of the notice a script's
    // write would give, and the new stiffness is taken up after it.
    builder.finished(v);  // as after a script's write
    seconds(*w, 2);
    // Compression is g / (4 k), so doubling k from 30 to 60 halves it, from about 0.082 to 0.041
    // m.
    EXPECT_NEAR(objectAt(*w, "Car/FL").transform().localPosition().y, soft / 2, 0.005f);

    // The body leaves the simulation and comes back: the car drives on the new one.
    auto& body = componentAt<RigidBody>(*w, "Car");
    body.setEnabled(false);
    // Disabling the body shows in the wheel count after a step, unlike switching the whole object
    // off below, where the count is 0 at once.
    w->frame();
    EXPECT_EQ(v.groundedWheels, 0);
    body.setEnabled(true);
    v.throttle = 1;
    // `v` is the same component throughout; only the body under it was taken out and put back, and
    // the car must find its wheels and its drive again.
    seconds(*w, 2);
    EXPECT_EQ(v.groundedWheels, 4);
    EXPECT_GT(v.speed, 5);

    // So does a car whose object was switched off and on again.
    objectAt(*w, "Car").setActive(false);
    EXPECT_EQ(v.groundedWheels, 0);
    objectAt(*w, "Car").setActive(true);
    // Taken after the restart so that only new distance counts. The throttle is still at 1 from
    // above, so the car should pull away without being told again.
    const float z = carPose(*w).position().z;
    seconds(*w, 1);
    EXPECT_EQ(v.groundedWheels, 4);
    EXPECT_GT(carPose(*w).position().z, z + 3);
}

TEST(Vehicle, ScriptsDriveAndTuneTheCarThroughItsFields) {
    auto w = flatWorld();
    // Time passes only in the `wait` lines: 3 s of throttle, 6 s to brake to a stop, and 2 s for
    // the stiffer spring to settle. With k = 60 the wheel rests at 9.81 / 240 = 0.0409.
    const ScriptRun run = runCapturing(*w, R"(
        set component Car Vehicle.throttle 1
        set component Car Vehicle.steer 0
        wait 3
        expect component Car Vehicle.throttle 1
        set component Car Vehicle.throttle 0
        set component Car Vehicle.brake 1
        wait 6
        expect component Car Vehicle.speed 0 0.05
        expect velocity Car 0 0 0 0.05
        expect component Car Vehicle.groundedWheels 4
        set component Car Vehicle.suspensionStiffness 60
        wait 2
        # A stiffer spring: a quarter of the weight compresses it g / (4 k).
        expect localposition Car/FL -0.8 0.0409 1.35 0.003
    )");
    EXPECT_TRUE(run.result.ok()) << run.output;
    // One for each `expect` line, so a script that stopped early could not pass; adding such a
    // line means raising this number.
    EXPECT_EQ(run.result.passed, 5) << run.output;
    // The checks inside the script would also hold for a car that never moved, so the distance is
    // checked from outside.
    EXPECT_GT(carPose(*w).position().z, 20) << "the script's throttle moved the car";
}

}  // namespace
}  // namespace croc::test
