#pragma once
// helicopter: circles its pivot every frame, turning its own object about the
// world up axis through the pivot by HeliSpeedAccMission degrees a second
// (position and heading both turn), a full circle in 360 / speed seconds.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class helicopter : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> CapsulePivot;
    croc::Handle<croc::SceneObject> player;  // not used
    float HeliSpeedAccMission = 0;           // degrees per second

    static void describe(croc::TypeBuilder<helicopter>& t);

    void onFrame() override;
};

}  // namespace croc::game
