#pragma once
// management: the speed boost. `Boost` shows the boost effect, sets its own
// rigid body moving at 50 m/s along its forward direction and hides the effect
// again 5 s later ("func"); each boost schedules its own "func".

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class management : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> BoostShow;

    static constexpr float boostSpeed = 50;   // m/s
    static constexpr double showSeconds = 5;  // s

    static void describe(croc::TypeBuilder<management>& t);

    void Boost();
    void func();
};

}  // namespace croc::game
