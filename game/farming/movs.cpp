/*
 * Gives the farmer's animation and walking sound simple on and off calls. The animator is taken at
 * start, so the calls that drive it must come after that; farm_chores makes the walk and idle
 * calls as the farmer moves and stops.
 */
#include "game/farming/movs.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/farming/own_animator.hpp"

namespace croc::game {

void movs::describe(croc::TypeBuilder<movs>& t) {
    CROC_FIELDS(t, animator, v1);
    CROC_CLASS_FIELDS(t, ani);
    CROC_OPS(t, walk, idle, push, pushstop);
    expectOwnAnimator(t, "\"walk\" and \"push\" drive nothing");
}

void movs::onCreated() {
    ani = this;
}

void movs::onStarted() {
    animator = object().getComponent<croc::Animator>();
}

void movs::walk() {
    animator->setBool("walk", true);
    // Repeated calls leave a running sound undisturbed.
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
