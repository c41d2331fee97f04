#pragma once
// The player's car: drives a Vehicle from the touch joystick and the gas and
// brake touch buttons. The joystick's forward axis and the buttons make the
// pedals (see driving::pedals: pulling back brakes a car rolling forwards and
// reverses a stopped one); its sideways axis steers, the wheel following the
// stick at `steerRate` full locks per second (0: at once). In the window the
// keyboard's W A S D and arrows move the same joystick.
//
// Runs on every physics step, before the physics step reads the inputs.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Vehicle;
}

namespace croc::platform {

class TouchJoystick;
class TouchButton;

class VehicleController final : public Behaviour {
  public:
    Handle<Vehicle> vehicle;  // the car it drives; the Vehicle on its own object when not set
    Handle<TouchJoystick> joystick;
    Handle<TouchButton> gasButton;
    Handle<TouchButton> brakeButton;
    float steerRate = 4;     // full locks per second
    float reverseBelow = 1;  // m/s: a brake below this forward speed reverses

    static void describe(TypeBuilder<VehicleController>& t);
    void onPhysicsStep() override;

  private:
    Vehicle* car() const;
};

}  // namespace croc::platform
