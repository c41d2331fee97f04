#pragma once
// lookats: the farmer pulling plants. plantpulll raises "plant1" for 1 s and
// turns the farmer toward the plants at once: over the objects tagged
// "pullplant", then over those tagged "plantcut", each one nearer than every
// one before it in its group turns the farmer part of the way (frame time × 50,
// complete at 1/50 s or longer). There is no turn on later frames.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
}  // namespace croc

namespace croc::game {

class lookats : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> CubeArrow;  // not used
    croc::Handle<croc::Animator> animator;      // its own, taken when created; bool "plant1"
    static inline croc::Handle<lookats> a;

    static void describe(croc::TypeBuilder<lookats>& t);

    void onCreated() override;
    void plantpulll();
    void plantoff();
    void lookat();
};

}  // namespace croc::game
