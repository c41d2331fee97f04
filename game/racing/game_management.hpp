#pragma once
// GameManagement and control: race-scene behaviours with nothing to do.
// `control.ChangeCaringPause` is a button operation that does nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
}

namespace croc::game {

class GameManagement : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> knockout;  // not used

    static void describe(croc::TypeBuilder<GameManagement>& t);
};

class control : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<control>& t);

    void ChangeCaringPause() {}
};

}  // namespace croc::game
