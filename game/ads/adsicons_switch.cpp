#include "game/ads/adsicons_switch.hpp"

namespace game {

void adsicons_switch::describe(croc::TypeBuilder<adsicons_switch>& t) {
    t.field("ads1", &adsicons_switch::ads1)
        .field("ads2", &adsicons_switch::ads2)
        .field("pausebool", &adsicons_switch::pausebool);
    t.classField("i", &adsicons_switch::i).classField("x", &adsicons_switch::x);
}

void adsicons_switch::onEnabled() {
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

}  // namespace game
