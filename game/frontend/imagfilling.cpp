#include "game/frontend/imagfilling.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"

namespace croc::game {

void imagfilling::describe(croc::TypeBuilder<imagfilling>& t) {
    CROC_FIELDS(t, img1, img2);
    CROC_CLASS_FIELDS(t, img, ff);
}

void imagfilling::onCreated() {
    img = this;
}

void imagfilling::onStarted() {
    img1->setFillAmount(0);
    img2->setFillAmount(0);
}

// The fills stop at exactly 1, so the tests for a full image compare with 1.
void imagfilling::onFrame() {
    const float step = fillRate * deltaTime();
    if (img1->fillAmount() < 1) img1->setFillAmount(img1->fillAmount() + step);
    if (img1->fillAmount() == 1 && img2->fillAmount() < 1) img2->setFillAmount(img2->fillAmount() + step);
    if (img2->fillAmount() == 1) ff = true;
}

}  // namespace croc::game
