/*
 * Turns touch input into a car's throttle, brake and steering on every physics step. The stick's
 * forward axis and the two held buttons go through driving::pedals together with the car's current
 * speed, while the sideways axis sets the steering. Nothing is remembered here between steps: the
 * steering moves on from the value left on the Vehicle.
 */
#include "platform/vehicle/vehicle_controller.hpp"

#include "engine/physics/vehicle.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"
#include "platform/vehicle/driving.hpp"

namespace croc::platform {

void VehicleController::describe(TypeBuilder<VehicleController>& t) {
    using C = VehicleController;
    CROC_FIELDS(t, vehicle, joystick, gasButton, brakeButton, steerRate, reverseBelow);
    t.expect("has a car to drive", [](const C& c) -> std::optional<std::string> {
        if (c.vehicle.get() == nullptr && c.object().getComponent<Vehicle>() == nullptr)
            return "vehicle is not set and its object has no Vehicle";
        return std::nullopt;
    });
    t.expect("has a joystick or buttons", [](const C& c) -> std::optional<std::string> {
        if (!c.joystick && !c.gasButton && !c.brakeButton)
            return "joystick, gasButton and brakeButton are all unset: nothing drives the car";
        return std::nullopt;
    });
}

Vehicle* VehicleController::car() const {
    if (Vehicle* v = vehicle.get()) return v;
    return object().getComponent<Vehicle>();
}

void VehicleController::onPhysicsStep() {
    Vehicle* v = car();
    if (v == nullptr) return;
    const TouchJoystick* stick = joystick.get();
    const Vec2 axes = stick != nullptr ? stick->axes() : Vec2(0, 0);
    auto held = [](const Handle<TouchButton>& b) { return b.get() != nullptr && b->held(); };
    const driving::Pedals p =
        driving::pedals(axes.y, held(gasButton), held(brakeButton), v->speed, reverseBelow);
    v->throttle = p.throttle;
    v->brake = p.brake;
    // At the default rate of 4, a step of 0.02 s moves the wheel by at most 0.08, so centre to
    // full lock takes 0.25 s. A rate of zero or below copies the stick directly.
    v->steer = steerRate > 0 ? moveTowards(v->steer, axes.x, steerRate * deltaTime()) : axes.x;
}

}  // namespace croc::platform
