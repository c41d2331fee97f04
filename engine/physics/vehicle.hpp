#pragma once
// A car: its object's simulated RigidBody (mass above 0) rides on wheels that
// are rays cast down from the body, with sprung suspension, tyre grip that
// lets go past a slip limit, engine force on the driven wheels, brakes and
// steered front wheels.
//
// The wheels are child objects of the car, listed in `frontWheels` (steered)
// and `rearWheels`. A wheel's place in the scene is its centre with the
// suspension at full rest length. After each physics step the wheels' local
// transforms are written back (suspension travel, steering, rolling), so a
// behaviour that copies a wheel's pose sees where it is.
//
// Wheel rays see solid colliders only: never triggers, never the car's own
// shapes, and only layers the car's first collider meets (layer and mask, as
// a contact pair would).
//
// Inputs, settable from behaviours and scripts: `throttle` (-1 to 1; below 0
// drives backwards), `brake` (0 to 1; a braking car gets no engine force) and
// `steer` (-1 full left to 1 full right). Read back after every step: `speed`
// (m/s along the car's forward, negative when reversing) and `groundedWheels`.
//
// Engine force falls off linearly with speed, to nothing at `topSpeed`
// forwards and at `reverseSpeed` backwards, so full throttle settles at a
// steady top speed; the body's drag slows a coasting car.

#include <cstdint>
#include <memory>

#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/physics/physics_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class RigidBody;
class SceneObject;

class Vehicle : public Component, private StepHook {
  public:
    List<Handle<SceneObject>> frontWheels;  // steered
    List<Handle<SceneObject>> rearWheels;
    bool frontDrive = false;
    bool rearDrive = true;

    float wheelRadius = 0.35f;          // m
    float engineForce = 8000;           // N at standstill, shared by the driven wheels
    float topSpeed = 40;                // m/s: no engine force forwards at it
    float reverseSpeed = 8;             // m/s: no engine force backwards at it
    float brakeForce = 12000;           // N, shared by all wheels
    float maxSteerAngle = 30;           // degrees of the front wheels at full steer
    float suspensionStiffness = 30;     // N per m of compression, per kg of car
    float suspensionDamping = 4;        // N per m/s, per kg of car
    float suspensionRestLength = 0.3f;  // m
    float suspensionTravel = 0.2f;      // m the wheel may rise above its rest place
    float frictionSlip = 2.5f;          // tyre grip: past it the wheel slides
    float rollInfluence = 0.1f;         // 0: side forces act at the body's centre, no roll

    float throttle = 0;  // -1 to 1
    float brake = 0;     // 0 to 1
    float steer = 0;     // -1 to 1, right positive

    float speed = 0;         // m/s along forward, read back after each step
    int groundedWheels = 0;  // wheels whose ray met the ground, read back after each step

    Vehicle();
    ~Vehicle() override;
    static void describe(TypeBuilder<Vehicle>& t);

    int wheelCount() const { return frontWheels.length() + rearWheels.length(); }
    // The engine force one driven wheel gets for these inputs at this forward speed (N).
    float driveForcePerWheel(float throttleInput, float forwardSpeed) const;

  protected:
    void attached() override;
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    struct Sim;

    void beforeStep(float dt) override;
    void afterStep(float dt) override;
    bool build(PhysicsSystem& physics);
    void tune();
    void drop();
    void writeWheels();

    PhysicsSystem* physics_ = nullptr;
    bool hooked_ = false;
    bool retune_ = false;
    std::unique_ptr<Sim> sim_;
};

}  // namespace croc
