#pragma once
// levelwins: at the first frame of the first scene that holds one in a run,
// hides the layers `rcc` and `mobile` when `level` is active in the hierarchy.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
class UiLayer;
}  // namespace croc

namespace croc::game {

class levelwins : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> level;
    croc::Handle<croc::UiLayer> rcc;
    croc::Handle<croc::UiLayer> mobile;
    static inline bool a = false;  // the test has run in this run of the application

    static void describe(croc::TypeBuilder<levelwins>& t);

    void onFrame() override;
};

}  // namespace croc::game
