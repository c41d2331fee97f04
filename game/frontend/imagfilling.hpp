#pragma once
// imagfilling: two images that fill one after the other at 0.8 per second;
// once the second is full it sets the class-wide `ff` on every frame, which
// releases the button animations (btnaniccontrol) that share it.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Image;
}

namespace croc::game {

class imagfilling : public croc::Behaviour {
  public:
    croc::Handle<croc::Image> img1;
    croc::Handle<croc::Image> img2;

    static inline bool ff = false;  // both images are full; cleared by a full btnaniccontrol image
    static inline croc::Handle<imagfilling> img;

    static constexpr float fillRate = 0.8f;  // per second of game time

    static void describe(croc::TypeBuilder<imagfilling>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
