// The player's car from the touch joystick and the gas and brake buttons.
#include "platform/vehicle/vehicle_controller.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/physics/vehicle.hpp"
#include "platform/controls/touch_button.hpp"
#include "tests/platform/vehicle/car_scene.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

using test::scene::Json;
namespace scene = test::scene;

// Has to agree with Clock::fixedStep, which load() uses as the frame time; the steering test
// counts on 0.02 s a frame.
constexpr int stepsPerSecond = 50;

class VehicleControllerTest : public ::testing::Test {
  protected:
    // Builds a fresh world, with `controller` adding to or replacing the VehicleController's
    // fields. It may be called again within a test, since every pointer is fetched anew. The
    // closing second lets the car, placed 0.6 up, settle before any input.
    void load(Json controller = Json::object()) {
        Json fields = {{"joystick", "Stick"}, {"gasButton", "Gas"}, {"brakeButton", "Brake"}};
        fields.update(controller);
        Json objects = Json::array(
            {test::cars::ground(3000),
             scene::object("Stick", Json::array({scene::component("TouchJoystick")})),
             scene::object("Gas", Json::array({scene::component("TouchButton", {{"control", "gas"}})})),
             scene::object("Brake", Json::array({scene::component("TouchButton", {{"control", "brake"}})})),
             test::cars::car("Car", {0, 0.6f, 0}, 0, Json::object(), Json::object(),
                             Json::array({scene::component("VehicleController", fields)}))});
        WorldOptions options;
        options.frameTime = Clock::fixedStep;
        world = test::worldWithScene(scene::sceneText(objects), std::move(options));
        car = &test::componentAt<Vehicle>(*world, "Car");
        input = world->system<Input>();
        gas = &test::componentAt<TouchButton>(*world, "Gas");
        brake = &test::componentAt<TouchButton>(*world, "Brake");
        seconds(1);
    }
    // Rounds to the nearest frame, so that a float product just under a whole number does not lose
    // one.
    void seconds(float s) { world->frames(static_cast<int>(std::lround(s * stepsPerSecond))); }

    std::unique_ptr<World> world;
    Vehicle* car = nullptr;
    Input* input = nullptr;
    TouchButton* gas = nullptr;
    TouchButton* brake = nullptr;
};

TEST_F(VehicleControllerTest, StickDrivesBrakesAndReverses) {
    load();
    input->setAxes({0, 1});
    seconds(5);
    EXPECT_EQ(car->throttle, 1);
    EXPECT_GT(car->speed, 20);

    input->setAxes({0, -1});  // pulled back while rolling: brakes
    world->frame();
    EXPECT_EQ(car->throttle, 0);
    EXPECT_EQ(car->brake, 1);
    // Long enough to brake to zero and pass it; from there the same pulled stick means reverse
    // throttle and no brake.
    seconds(4);
    EXPECT_LT(car->speed, 0) << "brought to a stop and then backing up";
    EXPECT_EQ(car->throttle, -1);
    EXPECT_EQ(car->brake, 0);
    seconds(5);
    EXPECT_LT(car->speed, -5);

    input->setAxes({0, 0});
    world->frame();
    EXPECT_EQ(car->throttle, 0);
    EXPECT_EQ(car->brake, 0);
}

TEST_F(VehicleControllerTest, TheWheelFollowsTheStickAtTheSteerRate) {
    load({{"steerRate", 4}});
    input->setAxes({1, 0.5f});
    world->frame();
    // A rate of 4 moves the wheel 0.08 a frame. Ten more frames make 0.88, and the two after that
    // would reach 1.04 but stop at the stick's 1.
    EXPECT_NEAR(car->steer, 4 * 0.02f, 1e-5f);
    seconds(0.2f);
    EXPECT_NEAR(car->steer, 11 * 4 * 0.02f, 1e-4f);
    seconds(0.04f);
    EXPECT_NEAR(car->steer, 1, 1e-5f) << "full lock a quarter second after the stick";
    input->setAxes({-0.5f, 0.5f});
    // Five frames take 0.4 off; the half second after that is more than the 1.1 still to go needs,
    // and the wheel stops at -0.5 without overshooting.
    seconds(0.1f);
    EXPECT_NEAR(car->steer, 1 - 0.4f, 1e-4f);
    seconds(0.5f);
    EXPECT_NEAR(car->steer, -0.5f, 1e-5f);

    load({{"steerRate", 0}});  // 0: at once
    input->setAxes({-1, 0});
    world->frame();
    EXPECT_EQ(car->steer, -1);
}

TEST_F(VehicleControllerTest, ButtonsWorkTheGasAndTheBrake) {
    load();
    ASSERT_TRUE(gas->press());
    seconds(3);
    EXPECT_EQ(car->throttle, 1);
    EXPECT_GT(car->speed, 10);
    gas->release();
    // The gas is let go first because both buttons held at once cancel out.
    ASSERT_TRUE(brake->press());
    world->frame();
    EXPECT_EQ(car->brake, 1);
    EXPECT_EQ(car->throttle, 0);
    seconds(3);
    EXPECT_LT(car->speed, 0) << "held on, the brake button reverses a stopped car";
    brake->release();
    // The refused press leaves the gas up, and with the brake released too the next frame clears
    // the throttle.
    gas->setPressBindingEnabled(false);
    EXPECT_FALSE(gas->press());
    world->frame();
    EXPECT_EQ(car->throttle, 0) << "a switched-off button drives nothing";
}

TEST_F(VehicleControllerTest, AHiddenJoystickLeavesTheCarAlone) {
    load();
    input->setAxes({1, 1});
    // Hidden before any frame has seen the full axes, so the controller only ever reads a centred
    // stick.
    test::objectAt(*world, "Stick").setActive(false);
    seconds(1);
    EXPECT_EQ(car->throttle, 0);
    EXPECT_EQ(car->steer, 0);
    EXPECT_NEAR(car->speed, 0, 0.05f);
}

}  // namespace
}  // namespace croc::platform
