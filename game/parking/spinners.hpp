#pragma once
// Spinning props, about their own up axis. Bus_Move turns 1 degree after every
// frame, whatever the frame's length; crorota turns 16 degrees a second.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class Bus_Move : public croc::Behaviour {
  public:
    static constexpr float degreesPerFrame = 1;

    static void describe(croc::TypeBuilder<Bus_Move>& t);

    void onAfterFrame() override;
};

class crorota : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> A;  // not used by any operation

    static constexpr float degreesPerSecond = 16;

    static void describe(croc::TypeBuilder<crorota>& t);

    void onFrame() override;
};

}  // namespace croc::game
