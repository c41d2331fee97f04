#pragma once
// enmemyonoff: a proximity group, shown while the crocodile is inside the volume.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class enmemyonoff : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> a;  // shown while the crocodile is near

    static void describe(croc::TypeBuilder<enmemyonoff>& t);

    void onTriggerStay(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;
};

}  // namespace croc::game
