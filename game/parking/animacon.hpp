#pragma once
// animacon: mirrors whether the interface layer `poi` is shown in the boolean
// "can" of its own animator, every frame.

#include "engine/anim/animator.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class animacon : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> poi;
    croc::Handle<croc::Animator> animator;  // its own, taken when started

    static void describe(croc::TypeBuilder<animacon>& t);

    void onStarted() override;
    void onFrame() override;

  private:
    int canSlot_ = -1;  // "can", looked up once
};

}  // namespace croc::game
