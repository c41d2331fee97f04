#include "game/farming/movs.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void movs::describe(croc::TypeBuilder<movs>& t) {
    CROC_FIELDS(t, animator, v1);
    CROC_CLASS_FIELDS(t, ani);
    CROC_OPS(t, walk, idle, push, pushstop);
    t.expect("an animator on its object", [](const movs& m) -> std::optional<std::string> {
        if (m.object().getComponent<croc::Animator>() != nullptr) return std::nullopt;
        return "no Animator on its object: \"walk\" and \"push\" drive nothing";
    });
}

void movs::onCreated() {
    ani = this;
}

void movs::onStarted() {
    animator = object().getComponent<croc::Animator>();
}

void movs::walk() {
    animator->setBool("walk", true);
    if (!v1->isPlaying()) v1->play();
}

void movs::idle() {
    animator->setBool("walk", false);
    v1->stop();
}

void movs::push() {
    animator->setBool("push", true);
}

void movs::pushstop() {
    animator->setBool("push", false);
}

}  // namespace croc::game
