#pragma once
// Third-person controller: moves its object over the ground (x, z) from the
// touch joystick and the sprint button.
//
// Two modes. Free: the object turns toward the input direction and walks
// along its own forward. Strafing: it turns to face the camera's forward and
// moves along the input direction without turning to it. The input direction
// is taken relative to the camera's flattened forward, or to the world axes
// when no camera is set.
//
// Free mode with `steerFromFacing` steers from the object's own facing
// instead, as a driver would, and never looks at the camera (a camera that
// follows the object cannot feed back into its steering): the stick's x turns
// it (right turns right) at up to the turning speed, eased in and out over
// `turnEase` seconds; the stick's y walks it along its forward, or back at
// half that speed. A stick at a diagonal counts as full on both axes (a
// keyboard's W and D both held: full speed and a full turn).
//
// Gait, from the input's length m (clamped to 1; with steerFromFacing the
// forward part alone): 0 to the walk speed as m goes to 0.5, then up to the
// run speed at m = 1; the sprint speed while the sprint button is held and
// there is any input. Speeds are units per second; turning speeds scale
// `turnRate`, in degrees per second.
//
// Every frame (the movement update) the free mode writes the movement amount
// to the game's hooks. Every physics step (the motor update): locomotion
// (gait and direction; there is no jump input), then the bite flag read from
// the hooks sets the speeds, then the turn and the move are applied. An
// Animator on the object whose controller declares a float "Speed" gets the
// ground speed of that move (units per second), so its idle, walk and run
// states can follow what the player really does, walls and all.
//
// The move goes through the solid colliders of the layers in `mask` by a
// swept capsule (character_mover.hpp): it slides along walls, climbs ledges
// up to the step height, follows the ground down and falls where there is
// ground further below. Triggers and the colliders of the object and its
// children (its own rigid body's among them) never stop it. With no solid
// collider in reach it moves freely and keeps its height, as on a plane.

#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "platform/controller/character_mover.hpp"

namespace croc::platform {

class TouchJoystick;
class TouchButton;
class ControllerHooks;
class ControllerHooksService;

class ThirdPersonController final : public Behaviour {
  public:
    Handle<TouchJoystick> joystick;
    Handle<TouchButton> sprintButton;
    Handle<SceneObject> camera;  // the play camera; world axes when missing
    bool strafing = false;

    float freeWalkSpeed = 1.5f;
    float freeRunSpeed = 3;
    float freeSprintSpeed = 4.5f;
    float freeTurnSpeed = 1;
    float strafeWalkSpeed = 1.5f;
    float strafeRunSpeed = 3;
    float strafeSprintSpeed = 4.5f;
    float strafeTurnSpeed = 1;

    float moveSpeed = 0;       // the speed of the last motor update
    float movementAmount = 0;  // the last movement amount written (free mode)

    // The capsule that collides: feet at the object's position.
    float radius = 0.4f;
    float height = 1;
    float stepHeight = 0.3f;  // the highest ledge it walks up, and how far down it follows the ground
    float skinWidth = 0.02f;  // the space kept to every surface
    float slopeLimit = 45;    // degrees: steeper surfaces are walls
    LayerMask mask;           // the collider layers that stop it

    bool steerFromFacing = false;  // free mode: the stick turns and walks the object (above)
    float turnRate = 360;          // degrees per second at a turning speed of 1
    float turnEase = 0;            // seconds from standing to the full turn (steerFromFacing)
    float turnVelocity = 0;        // degrees per second now, right positive (steerFromFacing)

    bool grounded() const { return mover_.grounded(); }
    const char* badShapeField() const;  // the first capsule field out of range, or nullptr

    // A stick position on the unit disc stretched onto the square: each axis -1..1, a
    // diagonal at full length full on both axes.
    static Vec2 squareAxes(const Vec2& axes);

    // What the crocodile needs of the speeds while a bite holds it still, and otherwise.
    static constexpr float huntWalkSpeed = 0.1f;
    static constexpr float huntRunSpeed = 2;
    static constexpr float huntTurnSpeed = 1;
    static constexpr float huntStrafeSprintSpeed = 4;

    static void describe(TypeBuilder<ThirdPersonController>& t);

    void onFrame() override;
    void onPhysicsStep() override;

    struct Input {
        Vec2 axes{0, 0};
        bool sprint = false;  // held and moving
    };
    Input readInput() const;

  protected:
    void attached() override;

  private:
    ControllerHooks* hooks() const;
    void applyHooks(ControllerHooks& hooks);
    Vec3 inputDirection(const Vec2& axes) const;  // on the ground plane, not normalised
    float gaitSpeed(float magnitude, bool sprint) const;
    void turnToward(const Vec3& direction, float turnSpeed, float dt);
    Vec3 steer(const Vec2& axes, float dt);  // steerFromFacing: turns, and returns the step
    void moveBy(const Vec3& step, float dt);
    void showSpeed(float groundSpeed);

    ControllerHooksService* hooksService_ = nullptr;
    PhysicsSystem* physics_ = nullptr;
    CharacterMover mover_;
    bool reportedShape_ = false;
    Handle<Animator> animator_;                            // on its object, if any
    std::shared_ptr<AnimatorController> speedController_;  // the controller speedSlot_ was found in
    int speedSlot_ = -1;                                   // its "Speed", or -1 when it declares none
};

}  // namespace croc::platform
