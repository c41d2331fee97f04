/*
 * Switches between window and full screen, with the key and the operation sharing one toggle. Both
 * systems are looked up once on creation and tested before use, so a world without them leaves the
 * behaviour idle.
 */
#include "game/frontend/full_screen_option.hpp"

#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void FullScreenOption::describe(croc::TypeBuilder<FullScreenOption>& t) {
    CROC_OPS(t, toggle);
}

void FullScreenOption::onCreated() {
    input_ = world().system<croc::Input>();
    app_ = world().system<croc::App>();
}

void FullScreenOption::onFrame() {
    if (input_ != nullptr && input_->keyPressed("F5")) toggle();
}

void FullScreenOption::toggle() {
    if (app_ == nullptr) return;
    // Asking the app, not a flag kept here, keeps key and button in step.
    if (!app_->fullScreen()) {
        const croc::Resolution display = app_->displayResolution();
        app_->setResolution(display.width, display.height, true);
    } else {
        app_->setResolution(windowWidth, windowHeight, false);
    }
}

}  // namespace croc::game
