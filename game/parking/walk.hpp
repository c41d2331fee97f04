#pragma once
// walk: a person who keeps facing the player's car (the object tagged
// "parkingtag") and vanishes when it reaches them. Every object entering the
// person's trigger volume is logged by name.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class walk : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> player;  // the "parkingtag" object, taken when started

    static void describe(croc::TypeBuilder<walk>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;

  private:
    std::uint32_t parkingTag_ = 0;
};

}  // namespace croc::game
