#include "game/hunt/parking_anim.hpp"

#include "engine/core/errors.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/mange_quorvin.hpp"

namespace croc::game {

void ParkingAnim::describe(croc::TypeBuilder<ParkingAnim>& t) {
    CROC_FIELDS(t, rcc, rcccam);
    CROC_OPS(t, MapBtn);
    t.expect("its object carries the intro flight's Animator",
             [](const ParkingAnim& p) -> std::optional<std::string> {
                 if (p.object().getComponent<croc::Animator>() != nullptr) return std::nullopt;
                 return std::string("no Animator on its object");
             });
}

// The animator is found once; the object's components do not change during a level.
void ParkingAnim::onCreated() {
    animator_ = object().getComponent<croc::Animator>();
}

void ParkingAnim::onStarted() {
    rcc->setEnabled(false);
}

void ParkingAnim::onFrame() {
    croc::Animator& intro = *animator_;
    if (intro.currentStateName() != endState || !intro.isActiveAndEnabled()) return;
    rcc->setEnabled(true);
    intro.setEnabled(false);
    rcccam->setActive(true);
    object().setActive(false);
    // A hunt level's manager switches on its own controls and camera; a parking
    // level has none, and the hand-over above is all it needs.
    if (mange_quorvin::manageobject) mange_quorvin::manageobject->camstnl();
}

}  // namespace croc::game
