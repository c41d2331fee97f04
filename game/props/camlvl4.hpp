#pragma once
// camlvl4: a two-camera switch. When started it shows the first camera and the
// camera buttons; cam swaps the shown camera for the other one (with neither
// shown it does nothing).

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class camlvl4 : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> cam1;
    croc::Handle<croc::SceneObject> cam2;
    croc::Handle<croc::SceneObject> btns;

    static void describe(croc::TypeBuilder<camlvl4>& t);

    void onStarted() override;
    void cam();
};

}  // namespace croc::game
