#include "game/construction/updownsc.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void updownsc::describe(croc::TypeBuilder<updownsc>& t) {
    CROC_CLASS_FIELDS(t, up, down);
    CROC_OPS(t, fall);
    t.expect("an animator on its object", [](const updownsc& u) -> std::optional<std::string> {
        if (u.object().getComponent<croc::Animator>() != nullptr) return std::nullopt;
        return "no Animator on its object: the tower never switches";
    });
}

void updownsc::onStarted() {
    animator_ = object().getComponent<croc::Animator>();
    if (animator_) towerSlot_ = animator_->parameterSlot("tower", croc::ParamKind::Bool);
}

void updownsc::onFrame() {
    if (up) {
        animator_->setEnabled(true);
        animator_->setBoolAt(towerSlot_, false);
        log().game("up is true");
    }
    if (down) {
        animator_->setEnabled(true);
        animator_->setBoolAt(towerSlot_, true);
        log().game("down is true");
    }
}

void updownsc::fall() {
    if (!up) animator_->setEnabled(false);
    if (!down) animator_->setEnabled(false);
}

}  // namespace croc::game
