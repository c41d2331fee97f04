#pragma once
// rockfall: hides the rocks when started; the first collider tagged "Player"
// that enters its volume drops them (shows them), switches the trigger's own
// object off, so it fires once, and hides the gate.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class rockfall : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> Rocklvl1;
    croc::Handle<croc::SceneObject> gate;

    static void describe(croc::TypeBuilder<rockfall>& t);

    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
