/*
 * Publishes the started instance through a class-wide handle and resets its slider; a later
 * instance replaces the earlier one there.
 */
#include "game/frontend/sliderscript.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

void sliderscript::describe(croc::TypeBuilder<sliderscript>& t) {
    CROC_FIELDS(t, mainSlider);
    CROC_CLASS_FIELDS(t, svalu);
}

void sliderscript::onStarted() {
    svalu = this;
    mainSlider->setValue(0);
}

}  // namespace croc::game
