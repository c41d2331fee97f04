/*
 * Drives the wheels' animator from brdgcons' flags and switches it by ground contact. onStarted
 * has to run before onFrame, because it finds the animator and the two parameter slots that each
 * frame writes. The trigger callbacks only enable or disable the animator, so the flags are still
 * copied while the wheels are off the ground.
 */
#include "game/construction/tianicontrol.hpp"

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void tianicontrol::describe(croc::TypeBuilder<tianicontrol>& t) {
    using T = tianicontrol;
    CROC_FIELDS(t, animator, a);
    CROC_OPS(t, forwar, forwarfals, backwar, backwafals);
    t.expect("an Animator on its object", [](const T& w) -> std::optional<std::string> {
        if (w.object().getComponent<croc::Animator>() == nullptr) return "no Animator on the wheels";
        return std::nullopt;
    });
    t.expect("a is set", [](const T& w) -> std::optional<std::string> {
        if (!w.a) return "a names no brdgcons: the wheels have no driving flags to follow";
        return std::nullopt;
    });
    t.expect("the ground is tagged \"solid\"", [](const T& w) { return missingTags(w.world(), {"solid"}); });
}

void tianicontrol::onCreated() {
    solidTag_ = world().tagId("solid");
}

void tianicontrol::onStarted() {
    animator = object().getComponent<croc::Animator>();
    // The slots belong to the animator taken on the line above, so the lookup has to follow it.
    tireSlot_ = animator->parameterSlot("tire", croc::ParamKind::Bool);
    backSlot_ = animator->parameterSlot("back", croc::ParamKind::Bool);
}

void tianicontrol::onFrame() {
    animator->setBoolAt(tireSlot_, a->forw);
    animator->setBoolAt(backSlot_, a->back);
}

void tianicontrol::onTriggerStay(const croc::Contact& contact) {
    // Done on stay rather than on enter: when one of two overlapping solid colliders leaves, the
    // animator is disabled, and the next stay call of the other enables it again.
    if (contact.tagId == solidTag_) animator->setEnabled(true);
}

void tianicontrol::onTriggerLeave(const croc::Contact& contact) {
    if (contact.tagId == solidTag_) animator->setEnabled(false);
}

}  // namespace croc::game
