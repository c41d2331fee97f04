#pragma once
// disabletrue: a panel chain. When the behaviour is disabled (its object
// deactivated), it activates `nextman` if one is given.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class disabletrue : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> nextman;

    static void describe(croc::TypeBuilder<disabletrue>& t);

    void onDisabled() override;
};

}  // namespace croc::game
