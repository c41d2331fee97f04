#pragma once
// endcanvas: shows the failed (winorretry 0) or the completed (1) picture
// when started; any other value changes nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class endcanvas : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> imageFailed;
    croc::Handle<croc::SceneObject> imageComplete;

    static void describe(croc::TypeBuilder<endcanvas>& t);

    void onStarted() override;
};

}  // namespace croc::game
