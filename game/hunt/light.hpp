#pragma once
// LIGHT: turns its object to face the crocodile every frame.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class LIGHT : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> player;  // the object tagged "Player", found when started

    static void describe(croc::TypeBuilder<LIGHT>& t);

    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
