#pragma once
// camerasc: the level cameras. cameracall shows the first camera on levels 1,
// 6, 11 and 16 (LevelNumber) and does nothing on the others; cam switches to
// the next of the three cameras, the third followed by the first.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class camerasc : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> cam1;
    croc::Handle<croc::SceneObject> cam2;
    croc::Handle<croc::SceneObject> cam3;
    static inline croc::Handle<camerasc> ko;

    static void describe(croc::TypeBuilder<camerasc>& t);

    void onCreated() override;
    void cameracall();
    void cam();
};

}  // namespace croc::game
