#pragma once
// The on-screen movement joystick: two axes, -1..1 each. While its object is
// inactive, it is disabled or its interface layer is hidden, it reads as
// centred. In a World with the engine's Input the axes follow the input's
// movement axes every frame; otherwise they are whatever setAxes gave.
//
// With a `pad` (a button on the interface, the joystick's ring) a finger that
// goes down on the pad steers instead: the axes are the finger's offset from
// the pad's middle over half the pad's size, clamped to the unit disc, for as
// long as that finger stays down, wherever it goes. The pad is the
// interface's, so that finger never turns a touch camera. The `knob` image,
// when set, is moved to show where the axes point.

#include <optional>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"

namespace croc {
class PointerRouter;
}

namespace croc::platform {

class ControlsService;

class TouchJoystick final : public Component {
  public:
    float deadZone = 0;  // an axis nearer the centre than this reads 0
    Handle<Button> pad;  // the ring a finger drags: steering by touch (none: the input's axes only)
    Handle<Image> knob;  // shows the axes inside the pad (none: nothing moves)

    static void describe(TypeBuilder<TouchJoystick>& t);

    void setAxes(const Vec2& axes);
    Vec2 axes() const;  // as the controls deliver them: centred when not taking input
    const Vec2& rawAxes() const { return axes_; }
    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    bool takesInput() const;

    // The axes of a finger at `screenPoint` on the pad (screen pixels, y up), or nullopt without a pad.
    std::optional<Vec2> padAxes(const Vec2& screenPoint, const Vec2& screenSize) const;
    // One frame: the pad's finger when one holds it, else `inputAxes`; then the knob follows.
    void follow(const Vec2& inputAxes, const PointerRouter* pointer, const Vec2& screenSize);

  protected:
    void attached() override;
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    void placeKnob();

    ControlsService* service_ = nullptr;
    Vec2 axes_{0, 0};
    std::optional<UiRect> knobHome_;  // the knob's rectangle as the scene placed it
};

}  // namespace croc::platform
