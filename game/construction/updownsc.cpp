/*
 * Drives one animator parameter from two flags that belong to the class, so setting a flag moves
 * the tower of every live instance. The parameter's slot is looked up once at start and reused
 * each frame. A flag that stays set enables the animator again on the next frame, which undoes a
 * stop made by `fall` while only one flag is set.
 */
#include "game/construction/updownsc.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void updownsc::describe(croc::TypeBuilder<updownsc>& t) {
    CROC_FIELDS(t, animator);
    CROC_CLASS_FIELDS(t, up, down);
    CROC_OPS(t, fall);
    t.expect("an animator on its object", [](const updownsc& u) -> std::optional<std::string> {
        if (u.object().getComponent<croc::Animator>() != nullptr) return std::nullopt;
        return "no Animator on its object: the tower never switches";
    });
}

void updownsc::onStarted() {
    animator = object().getComponent<croc::Animator>();
    if (animator) towerSlot_ = animator->parameterSlot("tower", croc::ParamKind::Bool);
}

void updownsc::onFrame() {
    if (up) {
        animator->setEnabled(true);
        animator->setBoolAt(towerSlot_, false);
        log().game("up is true");
    }
    // Tested after `up` and not as its alternative, so with both flags set "tower" ends the frame
    // true.
    if (down) {
        animator->setEnabled(true);
        animator->setBoolAt(towerSlot_, true);
        log().game("down is true");
    }
}

void updownsc::fall() {
    if (!up) animator->setEnabled(false);
    if (!down) animator->setEnabled(false);
}

}  // namespace croc::game
