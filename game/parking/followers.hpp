#pragma once
// Objects that follow another every frame. tiremovs copies the world rotation
// of the wheel `tire` onto its own object; trailren carries the trail object
// `trailRendererObject` to its own world position, and shows it when started.

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class tiremovs : public croc::Behaviour {
  public:
    croc::Vec3 pos{0, 0, 0};  // the wheel's world Euler angles this frame
    croc::Handle<croc::SceneObject> tire;

    static void describe(croc::TypeBuilder<tiremovs>& t);

    void onFrame() override;
};

class trailren : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> trailRendererObject;
    croc::Vec3 trailVectorPosition{0, 0, 0};  // its own world position this frame
    bool trailActiveBool = false;

    static void describe(croc::TypeBuilder<trailren>& t);

    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
