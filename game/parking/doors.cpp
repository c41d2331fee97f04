/*
 * Opens doors by enabling an Animator that onStarted disabled, so the animation waits until a
 * trigger contact (dooranimation) or a button operation (doorop) releases it. Both classes fetch
 * the Animator through animatorOf at each use. Nothing here switches it off again after opening.
 */
#include "game/parking/doors.hpp"

#include "engine/anim/animator.hpp"
#include "engine/core/errors.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/parking/scene_expect.hpp"

namespace croc::game {

namespace {

// The door's own Animator, switched off when started and on to open.
croc::Animator& animatorOf(const croc::Behaviour& door) {
    auto* animator = door.object().getComponent<croc::Animator>();
    // Throwing instead of returning null lets callers use the reference unchecked; expectAnimator
    // reports the same lack as text.
    if (animator == nullptr) throw croc::MissingReference("no Animator on the door", nullptr);
    return *animator;
}

std::optional<std::string> expectAnimator(const croc::Behaviour& door) {
    if (door.object().getComponent<croc::Animator>() != nullptr) return std::nullopt;
    return std::string("no Animator on its object: the door never opens");
}

}  // namespace

void dooranimation::describe(croc::TypeBuilder<dooranimation>& t) {
    t.expect("the door animation's Animator on its object",
             [](const dooranimation& d) { return expectAnimator(d); });
    t.expect("a trigger volume on its object",
             [](const dooranimation& d) { return expectTrigger(d.object(), "nothing opens the door"); });
}

void dooranimation::onStarted() {
    animatorOf(*this).setEnabled(false);
}

// The contact is not examined, so a collider of any tag opens the door, and later entries merely
// set the flag again.
void dooranimation::onTriggerEnter(const croc::Contact&) {
    animatorOf(*this).setEnabled(true);
}

void doorop::describe(croc::TypeBuilder<doorop>& t) {
    CROC_FIELDS(t, doorbtn);
    CROC_OPS(t, open);
    t.expect("the door animation's Animator on its object",
             [](const doorop& d) { return expectAnimator(d); });
}

void doorop::onStarted() {
    animatorOf(*this).setEnabled(false);
}

void doorop::open() {
    // The Animator comes first: if it is missing, animatorOf throws and the button and collider
    // stay as they were.
    animatorOf(*this).setEnabled(true);
    doorbtn->setActive(false);
    croc::Handle<croc::BoxCollider> box(object().getComponent<croc::BoxCollider>());
    box->setEnabled(false);
}

}  // namespace croc::game
