#pragma once
// instructionscript: the three-piece hint shown while level 2 of either
// environment is the current level.

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
}

namespace croc::game {

class instructionscript : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> a;  // the three pieces of the hint
    bool instructtion = false;                      // set: the hint stays shown

    static void describe(croc::TypeBuilder<instructionscript>& t);

    void onStarted() override;

    void cli();
    void cli11();
};

}  // namespace croc::game
