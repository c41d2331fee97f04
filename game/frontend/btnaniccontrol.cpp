#include "game/frontend/btnaniccontrol.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "game/frontend/imagfilling.hpp"

namespace croc::game {

void btnaniccontrol::describe(croc::TypeBuilder<btnaniccontrol>& t) {
    CROC_FIELDS(t, img1);
}

void btnaniccontrol::onStarted() {
    img1->setFillAmount(0);
}

// Every btnaniccontrol shares the one flag: the first to be full clears it in
// its frame, and imagfilling sets it again next frame while its second image is full.
void btnaniccontrol::onFrame() {
    if (!imagfilling::ff) return;
    if (img1->fillAmount() < 1) img1->setFillAmount(img1->fillAmount() + imagfilling::fillRate * deltaTime());
    if (img1->fillAmount() == 1) imagfilling::ff = false;
}

}  // namespace croc::game
