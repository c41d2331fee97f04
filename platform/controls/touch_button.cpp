#include "platform/controls/touch_button.hpp"

#include "engine/scene/world.hpp"
#include "platform/controls/controls_service.hpp"

namespace croc::platform {

void TouchButton::describe(TypeBuilder<TouchButton>& t) {
    t.field("control", &TouchButton::control)
        .field("pressEnabled", &TouchButton::pressEnabled_)
        .field("onPress", &TouchButton::onPress)
        .field("onRelease", &TouchButton::onRelease);
    t.op("press", &TouchButton::pressOperation).op("release", &TouchButton::release);
}

bool TouchButton::press() {
    if (held_) return true;
    if (!pressEnabled_ || !isActiveAndEnabled()) return false;
    if (!ControlsService::takesInput(object())) return false;
    held_ = true;
    invokeAll(world(), onPress);
    return true;
}

void TouchButton::release() {
    if (!held_) return;
    held_ = false;
    invokeAll(world(), onRelease);
}

void TouchButton::setPressBindingEnabled(bool enabled) {
    if (pressEnabled_ == enabled) return;
    pressEnabled_ = enabled;
    if (!enabled) release();
}

// A button that leaves the screen lets go of its press.
void TouchButton::liveChanged(bool live, bool objectDeactivated) {
    Behaviour::liveChanged(live, objectDeactivated);
    if (!live) release();
}

}  // namespace croc::platform
