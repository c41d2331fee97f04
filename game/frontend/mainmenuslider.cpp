/*
 * Advances a slider from 0 towards 1 by frame time.
 */
#include "game/frontend/mainmenuslider.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

void mainmenuslider::describe(croc::TypeBuilder<mainmenuslider>& t) {
    CROC_FIELDS(t, mainSlider);
}

void mainmenuslider::onStarted() {
    // The fill counts game time, so a time scale left at 0 would hold the slider at its start.
    clock().setTimeScale(1);
    mainSlider->setValue(0);
}

void mainmenuslider::onFrame() {
    if (mainSlider->value() < 1) mainSlider->setValue(mainSlider->value() + fillRate * deltaTime());
}

}  // namespace croc::game
