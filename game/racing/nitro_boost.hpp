#pragma once
// NitroBoost: the nitro button. While it is held and the tank is not dry, the
// player's car (tagged "Player") is pushed along its forward at `push` m/s² up
// to `boostSpeed`, and the gauge burns at `burnRate` a second; at any other
// time the gauge fills at `fillRate`. The tank runs dry when the gauge is down
// to a drained tank's 0.01 (burnt, or emptied by a nitro drum) and is ready
// again once it has filled to `readyAt`. Let go, the car slows back to its own
// top speed. The car is found again whenever the one it pushed is gone or
// inactive.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
class Slider;
}  // namespace croc

namespace croc::game {

class NitroBoost : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> gauge;
    float boostSpeed = 50;   // m/s the push stops at
    float push = 8;          // m/s² of push while boosting
    float burnRate = 0.2f;   // gauge per second while boosting
    float fillRate = 0.04f;  // gauge per second otherwise
    float readyAt = 0.25f;   // gauge a dry tank fills to before it boosts again

    static void describe(croc::TypeBuilder<NitroBoost>& t);

    void onCreated() override;
    void onPhysicsStep() override;

    void fire() { held_ = true; }
    void stop() { held_ = false; }

    bool boosting() const { return boosting_; }
    bool dry() const { return dry_; }

  private:
    croc::SceneObject* playerCar();

    croc::Handle<croc::SceneObject> car_;
    std::uint32_t playerTag_ = 0;
    bool held_ = false;
    bool boosting_ = false;
    bool dry_ = false;
};

}  // namespace croc::game
