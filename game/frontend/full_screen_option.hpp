#pragma once
// FullScreenOption: key F5 toggles full screen, and so does its `toggle`
// operation (the settings panel's button). From a window it fills the display
// at the display's resolution; from full screen it gives a 1280 x 720 window.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class App;
class Input;
}  // namespace croc

namespace croc::game {

class FullScreenOption : public croc::Behaviour {
  public:
    static constexpr int windowWidth = 1280;
    static constexpr int windowHeight = 720;

    static void describe(croc::TypeBuilder<FullScreenOption>& t);

    void onCreated() override;
    void onFrame() override;
    void toggle();

  private:
    // Systems live as long as the World.
    croc::Input* input_ = nullptr;
    croc::App* app_ = nullptr;
};

}  // namespace croc::game
