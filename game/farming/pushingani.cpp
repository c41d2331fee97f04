/*
 * Drives the pushing animation through one bool and one blend value, and keeps a class-wide flag
 * raised between stop and stopoff. The animator is taken at start, so the operations that drive it
 * must run later.
 */
#include "game/farming/pushingani.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/farming/own_animator.hpp"

namespace croc::game {

void pushingani::describe(croc::TypeBuilder<pushingani>& t) {
    CROC_FIELDS(t, animator, player);
    CROC_CLASS_FIELDS(t, back);
    CROC_FIELDS(t, a, b, hall, seed);
    CROC_OPS(t, push, pushing, pushoff, stop, stopoff);
    expectOwnAnimator(t, "\"pus\" and \"Blend\" drive nothing");
}

void pushingani::onStarted() {
    // Checked once at start: activating hall or seed afterwards starts nothing here.
    if (hall->activeInHierarchy()) a->play();
    if (seed->activeInHierarchy()) b->play();
    animator = object().getComponent<croc::Animator>();
    player = world().findWithTagFirst("Player");
}

void pushingani::push() {
    animator->setBool("pus", true);
    animator->setFloat("Blend", 0);
}

void pushingani::pushing() {
    animator->setFloat("Blend", 1);
}

void pushingani::pushoff() {
    // Blend keeps its last value; the next push sets it back to 0.
    animator->setBool("pus", false);
}

void pushingani::stop() {
    animator->setFloat("Blend", -1.5f);
    back = true;
}

void pushingani::stopoff() {
    back = false;
}

}  // namespace croc::game
