#pragma once
// hall: lowers the crop object by 5 m each time a collider tagged "Player"
// enters its volume; leaving does nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class hall : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> wheat;

    static constexpr float drop = 5;  // m

    static void describe(croc::TypeBuilder<hall>& t);

    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
