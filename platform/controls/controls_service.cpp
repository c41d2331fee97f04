/*
 * Hands the frame's movement axes and the screen size to the listed joysticks, and finds buttons
 * by their control name. Joysticks enter and leave the list through join and leave as they go live
 * or stop; the list holds handles, so an entry whose joystick is gone is skipped.
 */
#include "platform/controls/controls_service.hpp"

#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"

namespace croc::platform {

bool ControlsService::takesInput(const SceneObject& control) {
    return layersShown(control);
}

TouchButton* ControlsService::button(std::string_view control) const {
    for (TouchButton* b : world_.findAll<TouchButton>())
        if (b->control == control) return b;
    return nullptr;
}

void ControlsService::frameStart() {
    // The engine's systems are installed before the platform's, so Input has
    // already made this frame's axes visible.
    if (input_ == nullptr) input_ = world_.system<Input>();
    if (input_ == nullptr) return;
    const Vec2 axes = input_->axes();
    if (pointer_ == nullptr) pointer_ = world_.system<PointerRouter>();
    if (app_ == nullptr) app_ = world_.system<App>();
    // Falls back to 1280 by 720 without an App or while either dimension is not positive, so
    // padAxes gets a nonzero size.
    const Vec2 screen = app_ != nullptr && app_->width() > 0 && app_->height() > 0
                            ? Vec2(static_cast<float>(app_->width()), static_cast<float>(app_->height()))
                            : Vec2(1280, 720);
    for (const auto& j : joysticks_)
        if (TouchJoystick* joystick = j.get()) joystick->follow(axes, pointer_, screen);
}

void ControlsService::join(TouchJoystick& joystick) {
    // Leaving first keeps a joystick from being listed, and followed, twice.
    leave(joystick);
    joysticks_.emplace_back(&joystick);
}

void ControlsService::leave(const TouchJoystick& joystick) {
    // Empty handles are swept out on the same pass.
    std::erase_if(joysticks_, [&](const Handle<TouchJoystick>& h) { return h.get() == &joystick || !h; });
}

}  // namespace croc::platform
