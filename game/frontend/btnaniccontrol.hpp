#pragma once
// btnaniccontrol: a button picture that fills at 0.8 per second while
// imagfilling's `ff` is set, and clears `ff` in the frame it becomes full.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Image;
}

namespace croc::game {

class btnaniccontrol : public croc::Behaviour {
  public:
    croc::Handle<croc::Image> img1;

    static void describe(croc::TypeBuilder<btnaniccontrol>& t);

    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
