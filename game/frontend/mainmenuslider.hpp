#pragma once
// mainmenuslider: the main menu's progress slider. When started it sets the
// time scale back to 1 and the slider to 0, then raises it by 0.2 a second.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Slider;
}

namespace croc::game {

class mainmenuslider : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> mainSlider;

    static constexpr float fillRate = 0.2f;  // per second of game time

    static void describe(croc::TypeBuilder<mainmenuslider>& t);

    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
