#pragma once
// Doors whose animation waits, switched off, until something opens them.
// dooranimation: any collider entering its trigger volume runs the animation.
// doorop: the button operation `open` runs it, hides the door's button and
// switches off the door's box collider.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class dooranimation : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<dooranimation>& t);

    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;
};

class doorop : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> doorbtn;

    static void describe(croc::TypeBuilder<doorop>& t);

    void onStarted() override;

    void open();
};

}  // namespace croc::game
