/*
 * Turns the input's movement axes, or a finger's place on the pad, into one stored pair of axes
 * and moves the knob image to match. ControlsService calls follow at frame start for joysticks
 * that have joined it. The stored pair stays raw: axes() applies the dead zone and the input check
 * when it is read.
 */
#include "platform/controls/touch_joystick.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "platform/controls/controls_service.hpp"

namespace croc::platform {

void TouchJoystick::describe(TypeBuilder<TouchJoystick>& t) {
    CROC_FIELDS(t, deadZone, pad, knob);
}

void TouchJoystick::attached() {
    service_ = world().system<ControlsService>();
    knobHome_.reset();
    // placeKnob offsets from this rectangle; offsetting from the current one would add up frame
    // after frame.
    if (const Image* k = knob.get()) knobHome_ = k->rect();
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
    // Each axis is tested alone: with a deadZone of 0.2, (0.1, 0.9) reads as (0, 0.9).
    auto dead = [this](float v) { return std::fabs(v) < deadZone ? 0.0f : v; };
    return {dead(axes_.x), dead(axes_.y)};
}

std::optional<Vec2> TouchJoystick::padAxes(const Vec2& screenPoint, const Vec2& screenSize) const {
    const Button* ring = pad.get();
    if (ring == nullptr) return std::nullopt;
    const UiLayer* layer = ring->layer();
    const Vec2 at = layer != nullptr ? layer->toLayer(screenPoint, screenSize) : screenPoint;
    const UiRect r = ring->rect();
    // At least 1, so a pad without size cannot cause a division by zero.
    const Vec2 half{std::max(r.width / 2, 1.0f), std::max(r.height / 2, 1.0f)};
    Vec2 offset = (at - Vec2(r.x + half.x, r.y + half.y)) / half;
    const float length = glm::length(offset);
    // On a 200 by 200 pad, a finger 150 right of and 200 above the middle gives (1.5, 2), length
    // 2.5, and so (0.6, 0.8).
    if (length > 1) offset /= length;
    return offset;
}

void TouchJoystick::follow(const Vec2& inputAxes, const PointerRouter* pointer, const Vec2& screenSize) {
    Vec2 wanted = inputAxes;
    if (const Button* ring = pad.get(); ring != nullptr && pointer != nullptr) {
        const int finger = pointer->fingerOn(*ring);
        if (finger >= 0) wanted = padAxes(pointer->position(finger), screenSize).value_or(inputAxes);
    }
    setAxes(wanted);
    placeKnob();
}

void TouchJoystick::placeKnob() {
    Image* k = knob.get();
    const Button* ring = pad.get();
    if (k == nullptr || ring == nullptr || !knobHome_) return;
    const UiRect r = ring->rect();
    UiRect placed = *knobHome_;
    // Uses the raw axes, so the knob also moves inside the dead zone.
    placed.x += axes_.x * r.width / 2;
    placed.y += axes_.y * r.height / 2;
    k->setRect(placed);
}

}  // namespace croc::platform
