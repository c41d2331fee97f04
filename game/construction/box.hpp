#pragma once
// box: shows the pick object on odd levels 1 to 19 and the drop object on even
// levels 2 to 20, when created; other level numbers leave both as they are.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class box : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> pick;
    croc::Handle<croc::SceneObject> drop;

    static void describe(croc::TypeBuilder<box>& t);

    void onCreated() override;
};

}  // namespace croc::game
