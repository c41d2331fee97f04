/*
 * Switches the cutter's animation and sound together. cut11 and cutoff11 set the animator flag at
 * once and queue the matching sound call by name, while the static handle gives other code access
 * to the cutter.
 */
#include "game/farming/cutterani.hpp"

#include "engine/anim/animator.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/farming/own_animator.hpp"

namespace croc::game {

void cutterani::describe(croc::TypeBuilder<cutterani>& t) {
    CROC_FIELDS(t, animator);
    CROC_CLASS_FIELDS(t, co);
    CROC_FIELDS(t, cut);
    CROC_OPS(t, cut11, cutso, cutsoff, cutoff11);
    expectOwnAnimator(t, "\"pl\" drives nothing");
}

void cutterani::onCreated() {
    animator = object().getComponent<croc::Animator>();
    // With several cutters, the handle names the one created last.
    co = this;
}

void cutterani::onStarted() {
    animator = object().getComponent<croc::Animator>();
}

void cutterani::cut11() {
    animator = object().getComponent<croc::Animator>();
    animator->setBool("pl", false);
    invoke("cutso", soundDelay);
}

void cutterani::cutso() {
    // The test keeps a repeated call from restarting a sound that is already running.
    if (!cut->isPlaying()) cut->play();
}

void cutterani::cutsoff() {
    cut->stop();
}

void cutterani::cutoff11() {
    animator = object().getComponent<croc::Animator>();
    animator->setBool("pl", true);
    invoke("cutsoff", 0);
}

}  // namespace croc::game
