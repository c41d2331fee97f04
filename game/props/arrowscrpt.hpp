#pragma once
// arrowscrpt: three arrows shown one at a time, a, b, c and round again, one
// step a second from a second after the start. With no arrow shown the cycle
// never starts; the scene starts with one shown.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class arrowscrpt : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> a;
    croc::Handle<croc::SceneObject> b;
    croc::Handle<croc::SceneObject> c;

    static void describe(croc::TypeBuilder<arrowscrpt>& t);

    void onStarted() override;
    void arrow();
};

}  // namespace croc::game
