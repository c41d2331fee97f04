#pragma once
// animalmov: a wandering animal. It walks `Y` forward at 0.5 m/s and turns
// about on anything it bumps into except the ground.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class animalmov : public croc::Behaviour {
  public:
    static constexpr float walkSpeed = 0.5f;  // m/s along Y's own forward axis

    croc::Handle<croc::SceneObject> Y;  // the animal that moves

    static void describe(croc::TypeBuilder<animalmov>& t);

    void onFrame() override;
    void onCollisionEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
