#pragma once
// The on-screen movement joystick: two axes, -1..1 each. While its object is
// inactive, it is disabled or its interface layer is hidden, it reads as
// centred. In a World with the engine's Input the axes follow the input's
// movement axes every frame; otherwise they are whatever setAxes gave.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::platform {

class ControlsService;

class TouchJoystick final : public Component {
  public:
    float deadZone = 0;  // an axis nearer the centre than this reads 0

    static void describe(TypeBuilder<TouchJoystick>& t);

    void setAxes(const Vec2& axes);
    Vec2 axes() const;  // as the controls deliver them: centred when not taking input
    const Vec2& rawAxes() const { return axes_; }
    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    bool takesInput() const;

  protected:
    void attached() override;
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    ControlsService* service_ = nullptr;
    Vec2 axes_{0, 0};
};

}  // namespace croc::platform
