/*
 * Places a jack when its trigger volume meets one of two tagged targets. onCreated resolves the
 * tags to ids, onStarted takes the animation components from the jack's own object, and
 * onTriggerEnter compares the ids, swaps models and calls brdgcons. The delayed half goes through
 * invoke, which names win or main as text, so renaming either method means changing its string as
 * well.
 */
#include "game/construction/jackscrpt.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void jackscrpt::describe(croc::TypeBuilder<jackscrpt>& t) {
    using T = jackscrpt;
    CROC_FIELDS(t, a, animator, jeck1, jeck12, jeck13, jeckcube, jeckcube2, Take);
    CROC_CLASS_FIELDS(t, pl);
    CROC_OPS(t, jeckof, main, win, Anim, wait1);
    t.expect("the jack's targets \"jack\" and \"jack2\" are in the scene", [](const T& j) {
        return missingTags(j.world(), {"jack", "jack2"});
    });
    // onStarted stores both lookups untested, and the first target's branch uses animator straight
    // away, so the object has to carry them.
    t.expect("an Animator and a LegacyAnimation on its object", [](const T& j) -> std::optional<std::string> {
        if (j.object().getComponent<croc::Animator>() == nullptr) return "no Animator on the jack";
        if (j.object().getComponent<croc::LegacyAnimation>() == nullptr)
            return "no LegacyAnimation on the jack";
        return std::nullopt;
    });
    t.expect("a is set", [](const T& j) -> std::optional<std::string> {
        if (!j.a) return "a names no brdgcons: a placed jack cannot end its placement";
        return std::nullopt;
    });
}

void jackscrpt::onCreated() {
    pl = this;
    jackTag_ = world().tagId("jack");
    jack2Tag_ = world().tagId("jack2");
}

void jackscrpt::onStarted() {
    animator = object().getComponent<croc::Animator>();
    Take = object().getComponent<croc::LegacyAnimation>();
}

// The two targets are tested independently.
void jackscrpt::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId == jackTag_) {
        // Here only the animation and scndjack happen at once; the model swap waits for win, 2 s
        // later, together with the panel.
        animator->setBool("jeckani", true);
        a->scndjack();
        invoke("win", 2);
    }
    if (contact.tagId == jack2Tag_) {
        // Here the models swap at once and only the panel is delayed, so main is invoked rather
        // than win, which would swap a different set.
        invoke("main", 2);
        jeck13->setActive(true);
        jeck1->setActive(false);
        jeckcube2->setActive(true);
        a->scndjack();
        contact.otherObject().setActive(false);
    }
}

void jackscrpt::jeckof() {
    animator->setBool("jeckoff", true);
}

void jackscrpt::main() {
    a->mainfor->setActive(true);
}

void jackscrpt::win() {
    a->mainfor->setActive(true);
    jeck12->setActive(true);
    jeck1->setActive(false);
    jeckcube->setActive(true);
}

void jackscrpt::Anim() {
    // A speed of -1 runs the clip backwards; it is set first so that play already uses it.
    Take->setSpeed("Take 001", -1);
    Take->play();
    log().game("control");
}

croc::Sequence jackscrpt::wait1() {
    co_await croc::wait(1);
}

}  // namespace croc::game
