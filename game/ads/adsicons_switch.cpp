/*
 * Swaps which of two icons is active on each enabling.
 */
#include "game/ads/adsicons_switch.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void adsicons_switch::describe(croc::TypeBuilder<adsicons_switch>& t) {
    CROC_FIELDS(t, ads1, ads2, pausebool);
    CROC_CLASS_FIELDS(t, i, x);
}

void adsicons_switch::onEnabled() {
    // A reference, so the writes reach the shared static: 0 shows ads1 and stores 1, 1 shows ads2
    // and stores 0.
    int& counter = pausebool ? i : x;
    if (counter != 0) {
        ads2->setActive(true);
        ads1->setActive(false);
        counter = 0;
    } else {
        ads1->setActive(true);
        ads2->setActive(false);
        counter = 1;
    }
}

}  // namespace croc::game
