#include "platform/controls/touch_button.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "platform/controls/controls_service.hpp"

namespace croc::platform {

void TouchButton::describe(TypeBuilder<TouchButton>& t) {
    // The scene's names for the private flag and for press(), which returns whether it took the press.
    CROC_FIELDS(t, control).field("pressEnabled", &TouchButton::pressEnabled_);
    CROC_FIELDS(t, onPress, onRelease);
    t.op("press", &TouchButton::pressOperation);
    CROC_OPS(t, release);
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
