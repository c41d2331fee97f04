#pragma once
// loa_scr: a loading point. It stands still (its LegacyAnimation disabled)
// until something enters its trigger volume; then its animation runs and the
// level's stage is revealed as by a stage gate. The first time something
// leaves, its box colliders turn solid and the second one is switched off, so
// the point becomes an obstacle.

#include "engine/core/list.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class loa_scr : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> levelnew;
    croc::Handle<croc::BoxCollider> collider;               // its own, taken when started
    croc::List<croc::Handle<croc::BoxCollider>> colliders;  // its own, taken when something leaves

    static void describe(croc::TypeBuilder<loa_scr>& t);

    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;

    void coliider12();
};

}  // namespace croc::game
