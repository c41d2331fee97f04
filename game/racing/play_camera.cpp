/*
 * Splits the chase into two steps a frame. onFrame finds the car and its body, smooths the tilt
 * and sets the field of view; onAfterFrame uses that state to place, aim and roll the camera. Yaw
 * and height are eased towards the car, while the horizontal distance is kept exactly. The
 * steering icon is separate from the chase and follows a settings key.
 */
#include "game/racing/play_camera.hpp"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

std::optional<std::string> notNegative(float v) {
    // NaN fails this comparison too, so it is refused as well.
    if (v >= 0) return std::nullopt;
    return fmt::format("must not be negative, got {}", v);
}

std::optional<std::string> fieldOfView(float v) {
    // Both ends are excluded: at 0 the view closes, and at 180 the tangent of the half angle has
    // no finite value.
    if (v > 0 && v < 180) return std::nullopt;
    return fmt::format("a field of view lies between 0 and 180 degrees, got {}", v);
}

}  // namespace

void PlayCamera::describe(croc::TypeBuilder<PlayCamera>& t) {
    using T = PlayCamera;
    CROC_FIELDS(t, playerCar, playerRigid, cam);
    // A negative distance would put the camera ahead of the car, and a negative damping would move
    // it away from its target.
    t.checkedField<notNegative>("distance", &T::distance)
        .field("height", &T::height)
        .field("heightOffset", &T::heightOffset)
        .checkedField<notNegative>("heightDamping", &T::heightDamping)
        .checkedField<notNegative>("rotationDamping", &T::rotationDamping)
        .field("useSmoothRotation", &T::useSmoothRotation)
        .checkedField<fieldOfView>("minimumFOV", &T::minimumFOV)
        .checkedField<fieldOfView>("maximumFOV", &T::maximumFOV);
    CROC_FIELDS(t, maximumTilt, tiltAngle, steerbutton, sterBtn, btn, tilt);
    CROC_OPS(t, ChangeCaring);
    t.expect("sterBtn carries an Image", [](const T& c) -> std::optional<std::string> {
        if (c.sterBtn && c.sterBtn->getComponent<croc::Image>() != nullptr) return std::nullopt;
        return std::string("sterBtn is no object with an Image: the steering-mode icon has nowhere to show");
    });
    t.expect("the player's car tagged \"Player\"",
             [](const T& c) { return missingTags(c.world(), {"Player"}); });
    t.expect("a camera on its own object", [](const T& c) -> std::optional<std::string> {
        if (c.object().getComponent<croc::Camera>() != nullptr) return std::nullopt;
        return std::string("no Camera on the chase camera's object: its field of view goes nowhere");
    });
}

void PlayCamera::showIcon(const std::shared_ptr<croc::Sprite>& icon) {
    croc::Image* image = sterBtn->getComponent<croc::Image>();
    if (image == nullptr) throw croc::MissingReference("an object without an Image", &sterBtn);
    image->setSprite(icon);
}

void PlayCamera::onStarted() {
    const int mode = settings().get(keys::steerbutton);
    // A mode other than 0 or 1 leaves the icon alone, and ChangeCaring ignores it too.
    if (mode == 0) showIcon(btn);
    if (mode == 1) showIcon(tilt);
    // With no car set in the scene, onFrame fills these handles later.
    if (playerCar) {
        playerRigid = playerCar->getComponent<croc::RigidBody>();
        cam = object().getComponent<croc::Camera>();
    }
}

croc::Vec3 PlayCamera::localVelocity() const {
    // The inverse rotation takes the world velocity into the car's axes: x is the sideways slide
    // and z the forward speed, negative when backing up.
    return croc::rotate(glm::inverse(playerRigid->object().transform().rotation()), playerRigid->velocity);
}

void PlayCamera::onFrame() {
    if (!playerCar) {
        croc::SceneObject* found = world().findWithTagFirst("Player");
        if (found == nullptr) return;
        playerCar = found;
    }
    croc::RigidBody* body = playerCar->getComponent<croc::RigidBody>();
    // Compared every frame, so a changed car or body is picked up.
    if (playerRigid.get() != body) playerRigid = body;

    const croc::Vec3 local = localVelocity();
    // A slide of 4 m/s along +x aims at -4 degrees; with a frame of 0.02 s the tilt closes 4% of
    // the gap, from 0 to -0.16.
    tiltAngle = croc::lerp(tiltAngle, croc::clamp(-local.x, -maxTiltAngle, maxTiltAngle), 2 * deltaTime());

    if (!cam) cam = object().getComponent<croc::Camera>();
    const float speed = glm::length(playerRigid->velocity);
    // The fraction reaches 1 at 50 m/s; 25 m/s gives 0.5, which is 60 degrees with the default
    // limits.
    cam->fieldOfView = croc::lerp(minimumFOV, maximumFOV, speed * 3 / 150);
}

void PlayCamera::onAfterFrame() {
    // onFrame returns early while no car is found, so the handles may still be unset here.
    if (!playerCar || !playerRigid) return;
    const croc::Transform& car = playerCar->transform();
    croc::Transform& self = object().transform();
    const float dt = deltaTime();
    const float forwardSpeed = localVelocity().z;
    const float speed = glm::length(playerRigid->velocity);
    const croc::Vec3 carPosition = car.position();

    // This overwrites the field every frame. At rest it is 0 and the yaw holds still; 10 m/s gives
    // 0.75 of 3, or 2.25; the full 3 comes at about 13.3 m/s.
    if (useSmoothRotation) rotationDamping = croc::lerp(0, 3, speed * 3 / 40);
    // Backing up faster than 10/3 m/s swings the camera round to the car's front.
    const float targetYaw = car.eulerAngles().y + (forwardSpeed * 3 < -10 ? 180.0f : 0.0f);
    const float yaw = croc::lerpAngle(self.eulerAngles().y, targetYaw, rotationDamping * dt);
    // The camera sits 1 m lower at rest, 0.5 m lower at about 3.3 m/s and at full height from
    // about 6.7 m/s.
    const float drop = croc::lerp(-1, 0, speed * 3 / 20);
    const float y = croc::lerp(self.position().y, carPosition.y + height + drop, heightDamping * dt);

    // Stepping back along the yaw alone keeps the car's pitch and roll out of the camera's
    // position.
    croc::Vec3 place =
        carPosition - croc::rotate(croc::quatFromEuler({0, yaw, 0}), croc::axis::forward) * distance;
    // The eased height replaces the car's own, so distance is measured on the flat.
    place.y = y;
    self.setPosition(place);
    self.lookAt({carPosition.x, carPosition.y + heightOffset, carPosition.z});
    // The roll has to follow lookAt, which sets the rotation anew. The smoothed tilt can reach 35
    // degrees, but only 10 of them are shown.
    croc::Vec3 euler = self.eulerAngles();
    euler.z = croc::clamp(tiltAngle, -maxRoll, maxRoll);
    self.setEulerAngles(euler);
}

void PlayCamera::ChangeCaring() {
    const int mode = settings().get(keys::steerbutton);
    // The icon changes before the key is stored, so if showIcon throws, the saved mode stays as it
    // was.
    if (mode == 0) {
        showIcon(tilt);
        settings().set(keys::steerbutton, 1);
    } else if (mode == 1) {
        showIcon(btn);
        settings().set(keys::steerbutton, 0);
    }
}

}  // namespace croc::game
