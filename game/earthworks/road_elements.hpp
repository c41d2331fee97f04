#pragma once
// road_elements: the road's finish. An object tagged "lvl4b" entering its
// trigger volume schedules the finish ("road") 0.5 s later: the marker goes,
// the finished surface, its animation and the finish camera show, the driving
// camera and controls go, the truck's position is frozen, and the level is won
// through the level outcome 5 s after that ("win"). The finish runs once per
// level: a later "lvl4b" entry schedules nothing.

#include <cstdint>

#include "engine/core/list.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class script_handler;

class road_elements : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> Road_mat;
    croc::Handle<croc::SceneObject> cube;
    croc::List<croc::Handle<croc::BoxCollider>> colliders;  // not used
    croc::Handle<croc::SceneObject> rockani;
    croc::Handle<croc::SceneObject> cam;
    croc::Handle<croc::SceneObject> camoof;
    croc::Handle<croc::SceneObject> rcccanvas;
    croc::Handle<croc::SceneObject> truck;
    croc::Handle<script_handler> a;

    static constexpr double finishDelay = 0.5;
    static constexpr double winDelay = 5;

    static void describe(croc::TypeBuilder<road_elements>& t);

    void onCreated() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void road();
    void win();

  private:
    std::uint32_t finishTag_ = 0;
    bool finishing_ = false;  // the finish is scheduled
};

}  // namespace croc::game
