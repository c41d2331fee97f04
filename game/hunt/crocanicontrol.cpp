/*
 * Feeds the movement amount and swim state into the animator each frame, and turns prey contacts
 * into a short-lived flag. The flags col and enemykil are cleared by delayed calls, made by name
 * through the operations listed in describe. The newest instance created is the one reachable
 * through cro.
 */
#include "game/hunt/crocanicontrol.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/thirdpe.hpp"

namespace croc::game {

void crocanicontrol::describe(croc::TypeBuilder<crocanicontrol>& t) {
    CROC_FIELDS(t, ani1, animator, enemykil, col);
    CROC_CLASS_FIELDS(t, cro);
    CROC_OPS(t, bite1, bite1false, death, deathoff, collides, enemykilloff, coloff);
}

void crocanicontrol::onCreated() {
    cro = this;
    // Tags are resolved to ids once, so a contact costs integer compares and not string compares.
    for (std::size_t i = 0; i < preyTags.size(); ++i)
        preyTags_[i] = world().tagId(preyTags[i]);
    if (auto* hooks = world().system<croc::platform::ControllerHooksService>()) hooks->offer(*this, *this);
}

void crocanicontrol::onStarted() {
    animator = object().getComponent<croc::Animator>();
    blendSlot_ = animator->parameterSlot("Blend", croc::ParamKind::Float);
    swimSlot_ = animator->parameterSlot("swim", croc::ParamKind::Bool);
}

void crocanicontrol::onFrame() {
    if (ani1 > 0) animator->setFloatAt(blendSlot_, ani1);
    // At exactly 0 the blend is zeroed and the swim update skipped, so "swim" keeps its last value
    // while the crocodile stands still.
    if (ani1 == 0) {
        animator->setFloatAt(blendSlot_, 0);
        return;
    }
    animator->setBoolAt(swimSlot_, thirdpe::th->swim);
}

// The model's volume touched prey: the root's volume may bite within the next 0.5 s.
void crocanicontrol::onTriggerEnter(const croc::Contact& contact) {
    // Contacts inside the 0.5 s window are dropped, so they do not lengthen it.
    if (col || enemykil) return;
    for (std::uint32_t tag : preyTags_) {
        if (contact.tagId != tag) continue;
        col = true;
        invoke("coloff", 0.5);
        return;
    }
}

void crocanicontrol::bite1() {
    animator->setBool("bite", true);
}
void crocanicontrol::bite1false() {
    animator->setBool("bite", false);
}
void crocanicontrol::death() {
    animator->setBool("death", true);
}
void crocanicontrol::deathoff() {
    animator->setBool("death", false);
}
// Does not raise enemykil; it only books its clearing 3 s later.
void crocanicontrol::collides() {
    invoke("enemykilloff", 3);
}

}  // namespace croc::game
