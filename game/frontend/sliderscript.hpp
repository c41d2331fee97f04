#pragma once
// sliderscript: stores itself in `svalu` and empties its slider when started.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Slider;
}

namespace croc::game {

class sliderscript : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> mainSlider;

    static inline croc::Handle<sliderscript> svalu;

    static void describe(croc::TypeBuilder<sliderscript>& t);

    void onStarted() override;
};

}  // namespace croc::game
