#pragma once
// The touch controls' link to the World. At each frame start the live
// joysticks take the movement axes of the engine's input, or those of the
// finger on their pad (when the World has its Input system; otherwise they
// keep what TouchJoystick::setAxes gave).
// A control takes input only while its interface layers are shown.

#include <string_view>
#include <vector>

#include "engine/scene/handle.hpp"
#include "engine/scene/system.hpp"

namespace croc {
class App;
class Input;
class PointerRouter;
class SceneObject;
class World;
}  // namespace croc

namespace croc::platform {

class TouchJoystick;
class TouchButton;

class ControlsService final : public System {
  public:
    explicit ControlsService(World& world) : world_(world) {}

    static bool takesInput(const SceneObject& control);
    // The first live touch button standing for `control` ("sprint"), or nullptr.
    TouchButton* button(std::string_view control) const;

    void frameStart() override;

  private:
    friend class TouchJoystick;
    void join(TouchJoystick& joystick);
    void leave(const TouchJoystick& joystick);

    World& world_;
    // Systems live as long as the World: each is looked up until it is found.
    Input* input_ = nullptr;
    const PointerRouter* pointer_ = nullptr;
    const App* app_ = nullptr;
    std::vector<Handle<TouchJoystick>> joysticks_;  // the live ones
};

}  // namespace croc::platform
