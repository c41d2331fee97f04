#include "platform/controls/touch_joystick.hpp"

#include <cmath>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "platform/controls/controls_service.hpp"

namespace croc::platform {

void TouchJoystick::describe(TypeBuilder<TouchJoystick>& t) {
    CROC_FIELDS(t, deadZone);
}

void TouchJoystick::attached() {
    service_ = world().system<ControlsService>();
}

void TouchJoystick::liveChanged(bool live, bool) {
    if (service_ == nullptr) return;
    if (live) {
        service_->join(*this);
    } else {
        service_->leave(*this);
    }
}

void TouchJoystick::setAxes(const Vec2& axes) {
    axes_ = Vec2(clamp(axes.x, -1.0f, 1.0f), clamp(axes.y, -1.0f, 1.0f));
}

bool TouchJoystick::takesInput() const {
    return isActiveAndEnabled() && ControlsService::takesInput(object());
}

Vec2 TouchJoystick::axes() const {
    if (!takesInput()) return {0, 0};
    auto dead = [this](float v) { return std::fabs(v) < deadZone ? 0.0f : v; };
    return {dead(axes_.x), dead(axes_.y)};
}

}  // namespace croc::platform
