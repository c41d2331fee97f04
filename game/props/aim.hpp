#pragma once
// aim, aim2: guide arrows that point, after every frame, at the nearest
// objective of the current stage: the first tag of their list that some active
// object carries. aim turns smoothly on a level heading for "aim", "aim1" and
// "aim2" (logging "aim1" or "aim2" every frame, and each nearer "aim" object)
// and faces the others at once; aim2 faces its tags at once and logs nothing.
// The group is found again every frame: objectives come and go with the stage.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class aim : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> CubeArrow;  // not used

    static void describe(croc::TypeBuilder<aim>& t);

    void onAfterFrame() override;
};

class aim2 : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> CubeArrow;  // not used

    static void describe(croc::TypeBuilder<aim2>& t);

    void onAfterFrame() override;
};

}  // namespace croc::game
