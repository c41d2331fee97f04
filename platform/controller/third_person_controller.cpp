/*
 * Turns stick input into turning and walking. In the free mode onFrame() passes the movement
 * amount to the hooks; onPhysicsStep() picks a gait speed, applies the hooks, turns the object,
 * moves it through mover_ and shows the animator the speed actually reached. There are three ways
 * to steer: strafing faces the camera and moves along the input, steerFromFacing turns by the
 * stick's x and walks along the facing, and otherwise the object turns toward the camera-relative
 * input while walking forward.
 */
#include "platform/controller/third_person_controller.hpp"

#include <fmt/format.h>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/physics/physics_system.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "platform/controller/controller_hooks.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"

namespace croc::platform {

namespace {

constexpr float backwardShare = 0.5f;  // walking back goes at this share of the gait speed

// Degrees around the up axis: 0 along +z and 90 along +x. The y part is ignored.
float yawOf(const Vec3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

}  // namespace

void ThirdPersonController::describe(TypeBuilder<ThirdPersonController>& t) {
    using C = ThirdPersonController;
    CROC_FIELDS(t, joystick, sprintButton, camera, strafing, freeWalkSpeed, freeRunSpeed, freeSprintSpeed,
                freeTurnSpeed, strafeWalkSpeed, strafeRunSpeed, strafeSprintSpeed, strafeTurnSpeed, moveSpeed,
                movementAmount, radius, height, stepHeight, skinWidth, slopeLimit, mask, steerFromFacing,
                turnRate, turnEase, turnVelocity);
    t.expect("has a joystick", [](const C& c) -> std::optional<std::string> {
        if (!c.joystick) return "no joystick is set: the player cannot move";
        return std::nullopt;
    });
    t.expect("has a capsule that can collide", [](const C& c) -> std::optional<std::string> {
        if (const char* field = c.badShapeField()) return fmt::format("{} is out of range", field);
        return std::nullopt;
    });
    t.expect("turns at a rate it can hold", [](const C& c) -> std::optional<std::string> {
        if (!(c.turnRate >= 0 && c.turnRate < 1e5f))
            return "turnRate is out of range: 0 to 100000 degrees a second";
        if (!(c.turnEase >= 0 && c.turnEase < 1e4f)) return "turnEase is out of range: 0 seconds or more";
        return std::nullopt;
    });
}

// The first field that makes no capsule, or nullptr.
const char* ThirdPersonController::badShapeField() const {
    // The tests are negated range checks so that a NaN, which fails every comparison, counts as
    // bad too. skinWidth is compared with a radius that has already passed.
    if (!(radius > 0 && radius < 1e4f)) return "radius";
    if (!(height > 0 && height < 1e4f)) return "height";
    if (!(stepHeight >= 0 && stepHeight < 1e4f)) return "stepHeight";
    if (!(skinWidth >= 0 && skinWidth < radius)) return "skinWidth";
    if (!(slopeLimit >= 0 && slopeLimit <= 90)) return "slopeLimit";
    return nullptr;
}

void ThirdPersonController::attached() {
    hooksService_ = world().system<ControllerHooksService>();
    physics_ = world().system<PhysicsSystem>();
    animator_ = object().getComponent<Animator>();
}

// Asked for afresh at each use and not kept, because the owner of the hooks may be gone by the
// next call.
ControllerHooks* ThirdPersonController::hooks() const {
    return hooksService_ != nullptr ? hooksService_->hooks() : nullptr;
}

ThirdPersonController::Input ThirdPersonController::readInput() const {
    Input in;
    if (const TouchJoystick* j = joystick.get()) in.axes = j->axes();
    const TouchButton* b = sprintButton.get();
    in.sprint = b != nullptr && b->held() && (in.axes.x != 0 || in.axes.y != 0);
    return in;
}

void ThirdPersonController::onFrame() {
    if (strafing) return;
    Input in = readInput();
    // Axes of (0.3, 0.4) give 0.7, or 1.2 while sprinting; the half is added after the clamp, so
    // the top value is 1.5.
    movementAmount = clamp01(std::fabs(in.axes.x) + std::fabs(in.axes.y)) + (in.sprint ? 0.5f : 0.0f);
    if (ControllerHooks* h = hooks()) h->setMovementAmount(movementAmount);
}

void ThirdPersonController::onPhysicsStep() {
    const float dt = deltaTime();
    Input in = readInput();

    // Locomotion.
    Vec3 direction = inputDirection(in.axes);
    float magnitude = std::min(1.0f, glm::length(in.axes));
    const bool fromFacing = steerFromFacing && !strafing;
    // When steering from the facing, just the forward or backward part of the stick sets the gait:
    // pushed purely sideways it gives speed 0 and the object turns on the spot.
    moveSpeed = gaitSpeed(fromFacing ? std::fabs(squareAxes(in.axes).y) : magnitude, in.sprint);

    // Has to follow the gait choice, or a bite's moveSpeed of 0 would be overwritten. Turning
    // speeds set here count in this step, walking and running speeds from the next one on.
    if (ControllerHooks* h = hooks()) applyHooks(*h);

    Transform& t = transform();
    Vec3 step{0, 0, 0};
    if (strafing) {
        if (const SceneObject* cam = camera.get()) {
            Vec3 facing = cam->transform().forward();
            facing.y = 0;
            turnToward(facing, strafeTurnSpeed, dt);
        }
        // The test also keeps a zero vector out of normalize, which would give NaN.
        if (magnitude > 0) step = glm::normalize(direction) * moveSpeed * dt;
    } else if (fromFacing) {
        step = steer(in.axes, dt);
    } else if (magnitude > 0) {
        turnToward(direction, freeTurnSpeed, dt);
        // Walks along the facing, not the input, so a limited turning speed makes the path an arc.
        step = t.forward() * moveSpeed * dt;
        step.y = 0;
    }
    const Vec3 from = t.position();
    // Called with a zero step too: the mover still has to let the capsule fall or settle on the
    // ground.
    moveBy(step, dt);
    const Vec3 moved = t.position() - from;
    // Measured from the distance covered, so walking against a wall shows about 0 whatever
    // moveSpeed says. Height changes do not count.
    showSpeed(dt > 0 ? std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt : 0.0f);
}

// The slot is looked up again only when the animator's controller changes.
void ThirdPersonController::showSpeed(float groundSpeed) {
    Animator* animator = animator_.get();
    if (animator == nullptr) return;
    if (animator->controller() != speedController_) {
        speedController_ = animator->controller();
        const bool declared = speedController_ != nullptr && speedController_->parameterIndex("Speed") >= 0;
        // Slot -1 stands for a controller that declares no Speed parameter; nothing is written to
        // it.
        speedSlot_ = declared ? animator->parameterSlot("Speed", ParamKind::Float) : -1;
    }
    if (speedSlot_ >= 0) animator->setFloatAt(speedSlot_, groundSpeed);
}

// Through the solids around it; free (and at its height) without a physics
// system or with a capsule the fields cannot make, which is logged once.
void ThirdPersonController::moveBy(const Vec3& step, float dt) {
    Transform& t = transform();
    const Vec3 from = t.position();
    // Checked in every step, so collisions return as soon as the fields are valid again.
    const char* bad = physics_ != nullptr ? badShapeField() : nullptr;
    if (physics_ == nullptr || bad != nullptr) {
        if (bad != nullptr && !reportedShape_) {
            log().engine(
                fmt::format("ThirdPersonController on '{}': {} is out of range; moving without collisions",
                            object().name(), bad));
            reportedShape_ = true;
        }
        if (step != Vec3{0, 0, 0}) t.setPosition(from + step);
        return;
    }
    QueryFilter filter;
    filter.mask = mask;
    filter.ignoreObject = &object();  // its own colliders, and so those of its own rigid body
    const CharacterShape shape{radius, height, stepHeight, skinWidth, slopeLimit};
    const Vec3 to = mover_.move(*physics_, filter, shape, from, step, dt);
    if (to != from) t.setPosition(to);
}

// While a bite is in progress the crocodile stands still: no speed, no turning.
void ThirdPersonController::applyHooks(ControllerHooks& h) {
    if (h.biteInProgress()) {
        moveSpeed = 0;
        freeTurnSpeed = strafeTurnSpeed = 0;
        strafeWalkSpeed = strafeRunSpeed = strafeSprintSpeed = 0;
        return;
    }
    // Written in every step that has hooks and no bite, which also restores what a bite set to 0.
    // Other values given to these fields therefore do not last while hooks are present;
    // freeSprintSpeed is left as it is.
    freeWalkSpeed = huntWalkSpeed;
    freeRunSpeed = huntRunSpeed;
    freeTurnSpeed = strafeTurnSpeed = huntTurnSpeed;
    strafeWalkSpeed = huntWalkSpeed;
    strafeRunSpeed = huntRunSpeed;
    strafeSprintSpeed = huntStrafeSprintSpeed;
}

Vec3 ThirdPersonController::inputDirection(const Vec2& axes) const {
    Vec3 forward = axis::forward;
    if (const SceneObject* cam = camera.get()) {
        Vec3 f = cam->transform().forward();
        f.y = 0;
        // A camera looking straight up or down has no usable flat direction, so the world's
        // forward axis stands in.
        if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
    }
    const Vec3 right{forward.z, 0, -forward.x};  // left-handed, y up
    return right * axes.x + forward * axes.y;
}

float ThirdPersonController::gaitSpeed(float m, bool sprint) const {
    if (m <= 0) return 0;
    const float walk = strafing ? strafeWalkSpeed : freeWalkSpeed;
    const float run = strafing ? strafeRunSpeed : freeRunSpeed;
    // Sprinting ignores how far the stick is pushed: any m above 0 gives the full sprint speed.
    if (sprint) return strafing ? strafeSprintSpeed : freeSprintSpeed;
    // Two straight pieces that meet at walk: with walk 2 and run 4, m = 0.25 gives 1, 0.5 gives 2
    // and 0.75 gives 3.
    if (m <= 0.5f) return lerp(0, walk, m / 0.5f);
    return lerp(walk, run, (m - 0.5f) / 0.5f);
}

void ThirdPersonController::turnToward(const Vec3& direction, float turnSpeed, float dt) {
    if (glm::length(direction) < 1e-4f || turnSpeed <= 0) return;
    Transform& t = transform();
    const float yaw = yawOf(t.forward());
    // A turnSpeed of 2, a turnRate of 60 and a dt of 0.02 allow at most 2.4 degrees in this step.
    const float maxDelta = turnSpeed * turnRate * dt;
    const float delta = clamp(deltaAngle(yaw, yawOf(direction)), -maxDelta, maxDelta);
    // Built from the yaw alone, so any pitch or roll the object had is dropped.
    t.setRotation(angleAxis(yaw + delta, axis::up));
}

Vec2 ThirdPersonController::squareAxes(const Vec2& axes) {
    const float longest = std::max(std::fabs(axes.x), std::fabs(axes.y));
    if (longest <= 0) return {0, 0};
    // Stretches the stick's round range to a square, keeping the direction: a full diagonal of
    // (0.707, 0.707) becomes about (1, 1), and (0.3, 0.4) becomes (0.375, 0.5). Walking forward
    // while turning can thus reach full value on both axes.
    const Vec2 stretched = axes * (std::min(1.0f, glm::length(axes)) / longest);
    return {clamp(stretched.x, -1.0f, 1.0f), clamp(stretched.y, -1.0f, 1.0f)};
}

// The turn eases toward the stick's rate (and back to 0 when let go) at the
// full rate per `turnEase` seconds; a turning speed of 0 (a bite) stops it at once.
Vec3 ThirdPersonController::steer(const Vec2& axes, float dt) {
    const Vec2 stick = squareAxes(axes);
    const float fullRate = freeTurnSpeed * turnRate;
    if (!(fullRate > 0)) {  // a bite, or a rate the scene got wrong (the check names it)
        turnVelocity = 0;
    } else {
        const float wanted = stick.x * fullRate;
        // The most the rate may change in this step. With a full rate of 120, a turnEase of 0.2
        // and a dt of 0.02 it is 12, so full turning takes 10 steps from rest. A turnEase of 0
        // allows the whole gap at once.
        const float change = turnEase > 0 ? fullRate / turnEase * dt : std::fabs(wanted - turnVelocity);
        turnVelocity += clamp(wanted - turnVelocity, -change, change);
    }
    Transform& t = transform();
    // Turns before the step is worked out, so the walk follows the new facing. It also runs with
    // the stick let go, until turnVelocity has eased to 0.
    if (turnVelocity != 0) t.setRotation(angleAxis(yawOf(t.forward()) + turnVelocity * dt, axis::up));

    if (stick.y == 0 || moveSpeed <= 0) return {0, 0, 0};
    Vec3 along = t.forward();
    along.y = 0;
    if (glm::length(along) < 1e-4f) return {0, 0, 0};
    // moveSpeed already holds the size of stick.y, so just its sign matters here: a moveSpeed of 3
    // gives -1.5 when backing up.
    const float speed = stick.y > 0 ? moveSpeed : -moveSpeed * backwardShare;
    return glm::normalize(along) * speed * dt;
}

}  // namespace croc::platform
