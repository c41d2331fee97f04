#pragma once
// PlayCamera: the chase camera. It follows the player's car from behind at
// `distance` and `height`, turning after it at a rate that grows with speed
// (none at rest), sitting up to 1 m lower when slow, swinging round to the
// car's front when it backs up fast, widening its field of view with speed and
// rolling with the car's sideways slide. It also shows the steering-mode icon
// kept in the settings key `steerbutton` and toggles it.

#include <memory>

#include "engine/core/math.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Camera;
class RigidBody;
class SceneObject;
}  // namespace croc

namespace croc::game {

class PlayCamera : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> playerCar;  // found by the tag "Player" when not set
    float distance = 6;                         // m behind the car
    float height = 2;                           // m above it
    float heightOffset = 0.75f;                 // m: the look-at point above the car's origin
    float heightDamping = 2;                    // per second
    float rotationDamping = 3;  // per second; follows the speed while useSmoothRotation is set
    bool useSmoothRotation = true;
    float minimumFOV = 50;                    // degrees at rest
    float maximumFOV = 70;                    // degrees at 50 m/s and above
    float maximumTilt = 15;                   // not used
    croc::Handle<croc::SceneObject> sterBtn;  // the steering-mode button; carries an Image
    std::shared_ptr<croc::Sprite> btn;        // icon of steering mode 0 (buttons)
    std::shared_ptr<croc::Sprite> tilt;       // icon of steering mode 1 (tilt)

    static constexpr float maxRoll = 10;       // degrees either way
    static constexpr float maxTiltAngle = 35;  // degrees the smoothed tilt may reach

    static void describe(croc::TypeBuilder<PlayCamera>& t);

    void onStarted() override;
    void onFrame() override;
    void onAfterFrame() override;

    void ChangeCaring();

    float smoothedTilt() const { return tiltAngle; }

  private:
    croc::Vec3 localVelocity() const;  // the car's velocity in its own axes
    void showIcon(const std::shared_ptr<croc::Sprite>& icon);

    croc::Handle<croc::RigidBody> playerRigid;
    croc::Handle<croc::Camera> cam;
    float tiltAngle = 0;  // degrees
    int steerbutton = 0;  // not used: the settings key of that name is
};

}  // namespace croc::game
