#pragma once
// goal_zone: the end of a walk. The first collider tagged "Player" that
// enters its trigger volume runs `onEnter` (the scene binds the level
// outcome's win to it); later entries do nothing.

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class goal_zone : public croc::Behaviour {
  public:
    croc::List<croc::Binding> onEnter;
    bool reached = false;

    static void describe(croc::TypeBuilder<goal_zone>& t);

    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
