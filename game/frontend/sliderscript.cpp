#include "game/frontend/sliderscript.hpp"

#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"

namespace game {

void sliderscript::describe(croc::TypeBuilder<sliderscript>& t) {
    t.field("mainSlider", &sliderscript::mainSlider);
    t.classField("svalu", &sliderscript::svalu);
}

void sliderscript::onStarted() {
    svalu = this;
    mainSlider->setValue(0);
}

}  // namespace game
