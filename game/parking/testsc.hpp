#pragma once
// testsc: a slider that swings back and forth. Its running position grows by
// `speed` a second; the slider shows the ping-pong of it over the slider's
// maximum: up from 0 to the maximum, back to 0, and again.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

class testsc : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> slider;
    float speed = 1;  // slider units a second
    float pos = 0;    // running position of the swing

    // `t` folded back and forth over 0..length; 0 when length is not above 0.
    static float pingPong(float t, float length);

    static void describe(croc::TypeBuilder<testsc>& t);

    void onFrame() override;
};

}  // namespace croc::game
