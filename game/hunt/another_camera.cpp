/*
 * Turns the drag of the first finger into a yaw and pitch, then places the camera on a sphere
 * around the target. The angles persist in x and y, so each drag resumes where the last ended.
 * Frames without a moving finger leave the transform alone.
 */
#include "game/hunt/another_camera.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void AnotherCamera::describe(croc::TypeBuilder<AnotherCamera>& t) {
    CROC_FIELDS(t, target, distance, xSpeed, ySpeed, yMinLimit, yMaxLimit, x, y);
}

float AnotherCamera::clampAngle(float angle, float min, float max) {
    // One turn at most is taken off: 725 becomes 365 and is then cut to max.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return croc::clamp(angle, min, max);
}

void AnotherCamera::onCreated() {
    input_ = world().system<croc::Input>();
}

void AnotherCamera::onFrame() {
    if (!target || input_ == nullptr || input_->touchCount() <= 0) return;
    const croc::Touch& finger = input_->touch(0);
    if (finger.phase != croc::TouchPhase::Moved) return;

    // At the default xSpeed, 10 pixels give 10 * 250 * 0.02 = 50 degrees of yaw. Yaw is left
    // unbounded; only pitch is clamped.
    x += finger.delta.x * xSpeed * dragScale;
    y -= finger.delta.y * ySpeed * dragScale;
    y = clampAngle(y, yMinLimit, yMaxLimit);

    // In the parent's space: a camera carried by the crocodile orbits it from
    // behind it (yaw 0) and keeps following it between drags.
    croc::Transform& t = transform();
    const croc::Transform* parent = t.parent();
    const croc::Vec3 pivot = target->transform().position();
    const croc::Vec3 localPivot = parent != nullptr ? parent->inverseTransformPoint(pivot) : pivot;
    const croc::Quat rotation = croc::quatFromEuler({y, x, 0});
    t.setLocalRotation(rotation);
    t.setLocalPosition(croc::rotate(rotation, {0, 0, -distance}) + localPivot);
}

}  // namespace croc::game
