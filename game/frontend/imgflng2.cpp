#include "game/frontend/imgflng2.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

void imgflng2::describe(croc::TypeBuilder<imgflng2>& t) {
    CROC_FIELDS(t, panelim, img2, poi);
    CROC_CLASS_FIELDS(t, aka);
}

void imgflng2::onCreated() {
    panelim->setFillAmount(0);
    aka = this;
}

// The first image moves by a fixed step a frame, not by frame time, so it is
// full after 13 frames at any frame rate and even at a time scale of 0.
void imgflng2::onFrame() {
    if (!poi->enabled()) {
        panelim->setFillAmount(0);
        img2->setFillAmount(0);
        return;
    }
    if (panelim->fillAmount() < 1) panelim->setFillAmount(panelim->fillAmount() + stepPerFrame);
    if (panelim->fillAmount() == 1 && img2->fillAmount() < 1)
        img2->setFillAmount(img2->fillAmount() + fillRate * deltaTime());
}

}  // namespace croc::game
