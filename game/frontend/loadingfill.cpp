/*
 * Drives one loading bar from the state of the layer it watches: each frame either empties the bar
 * or adds a time-based step.
 */
#include "game/frontend/loadingfill.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

void loadingfill::describe(croc::TypeBuilder<loadingfill>& t) {
    CROC_FIELDS(t, panelim, poi);
}

void loadingfill::onCreated() {
    panelim->setFillAmount(0);
}

void loadingfill::onFrame() {
    if (!poi->enabled()) {
        panelim->setFillAmount(0);
        return;
    }
    // With frames of 0.1 s each step adds 0.02; once 1 is reached nothing more is added.
    if (panelim->fillAmount() < 1) panelim->setFillAmount(panelim->fillAmount() + fillRate * deltaTime());
}

}  // namespace croc::game
