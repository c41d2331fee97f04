#include "game/hunt/mange_quorvin.hpp"

#include <fmt/format.h>

#include "engine/anim/animator.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/thirdpe.hpp"
#include "game/state/keys.hpp"

namespace game {

namespace {

// The animator on a referenced object; a missing one is a scene-data fault of that reference.
croc::Animator& animatorOn(const croc::Handle<croc::SceneObject>& ref) {
    croc::Animator* a = ref->getComponent<croc::Animator>();
    if (a == nullptr) throw croc::MissingReference("an object without an Animator", &ref);
    return *a;
}

constexpr int levelsPerEnvironment = 10;
constexpr int instructionPanels = 20;

}  // namespace

void mange_quorvin::describe(croc::TypeBuilder<mange_quorvin>& t) {
    t.field("levels", &mange_quorvin::levels)
        .field("instructions", &mange_quorvin::instructions)
        .field("tim", &mange_quorvin::tim)
        .field("cam2", &mange_quorvin::cam2)
        .field("anicam", &mange_quorvin::anicam)
        .field("mobilecon", &mange_quorvin::mobilecon)
        .field("loadi", &mange_quorvin::loadi)
        .field("env1", &mange_quorvin::env1)
        .field("env2", &mange_quorvin::env2)
        .field("terr", &mange_quorvin::terr)
        .field("timebtns", &mange_quorvin::timebtns)
        .field("mainSlider", &mange_quorvin::mainSlider)
        .field("timerr", &mange_quorvin::timerr)
        .field("croc", &mange_quorvin::croc)
        .field("instruction", &mange_quorvin::instruction)
        .field("loading", &mange_quorvin::loading)
        .field("levelset", &mange_quorvin::levelset)
        .field("levelnumber", &mange_quorvin::levelnumber)
        .field("endcanvas", &mange_quorvin::endcanvas)
        .field("joystick", &mange_quorvin::joystick)
        .field("joystickimage", &mange_quorvin::joystickimage)
        .field("arrow2sprint", &mange_quorvin::arrow2sprint)
        .field("humans1", &mange_quorvin::humans1)
        .field("animals", &mange_quorvin::animals);
    t.classField("manageobject", &mange_quorvin::manageobject);
    t.op("instremove", &mange_quorvin::instremove)
        .op("tutroial", &mange_quorvin::tutroial)
        .op("loadingoff", &mange_quorvin::loadingoff)
        .op("camstnl", &mange_quorvin::camstnl)
        .op("stop", &mange_quorvin::stop);
    t.expect("instructions holds at least 20 panels",
             [](const mange_quorvin& m) -> std::optional<std::string> {
                 if (m.instructions.length() >= instructionPanels) return std::nullopt;
                 return fmt::format("instructions has {} entries; the dismissal hides 20",
                                    m.instructions.length());
             });
    t.expect("anicam holds the intro camera at entry 0",
             [](const mange_quorvin& m) -> std::optional<std::string> {
                 if (!m.anicam.empty()) return std::nullopt;
                 return std::string("anicam is empty; entry 0 carries the intro flight");
             });
}

void mange_quorvin::onCreated() {
    clock().setTimeScale(1);
    humans1->setActive(false);
    animals->setActive(false);
    endcanvas->setEnabled(true);
    loading->setActive(true);
    invoke("loadingoff", 1);
    mainSlider->setValue(1);
    terr->setActive(true);
    const int env = settings().get(keys::env);
    if (env == 1) {
        env1->setActive(true);
        if (levelset) settings().set(keys::LevelNumber, levelnumber);
    }
    if (env == 2) {
        env2->setActive(true);
        if (levelset) settings().set(keys::LevelNumber, levelnumber);
    }
    loadi->setActive(false);
    manageobject = this;
    tim = false;
    if (env == 1) {
        const int level = settings().get(keys::LevelNumber);
        if (level >= 1 && level <= levelsPerEnvironment) showLevel(level - 1);
    }
    if (env == 2) {
        const int level = settings().get(keys::LevelNumber1);
        if (level >= 1 && level <= levelsPerEnvironment) showLevel(levelsPerEnvironment + level - 1);
    }
}

// The first level of an environment also shows the instruction frame and runs the tutorial.
void mange_quorvin::showLevel(int index) {
    const bool first = index % levelsPerEnvironment == 0;
    if (first) instruction->setActive(true);
    instructions[index]->setActive(true);
    levels[index]->setActive(true);
    anicam[0]->setActive(true);
    if (first) tutroial();
}

void mange_quorvin::onFrame() {
    croc->setActive(mainSlider->value() < warningBelow);
    const float dt = deltaTime();
    if (timerr < 7) timerr += dt;
    if (tim && timerr > 6) mainSlider->setValue(mainSlider->value() - fallPerSecond * dt);
}

void mange_quorvin::instremove() {
    timebtns->setActive(true);
    thirdpe::win1 = true;
    loadi->setActive(true);
    tim = true;
    for (int i = 0; i < instructionPanels; ++i) {
        instructions[i]->setActive(false);
        clock().setTimeScale(1);
        animatorOn(anicam[0]).setEnabled(true);
    }
    humans1->setActive(true);
    animals->setActive(true);
}

void mange_quorvin::tutroial() {
    joystick->setActive(false);
    joystickimage->setActive(false);
    arrow2sprint->setActive(true);
}

void mange_quorvin::loadingoff() {
    loading->setActive(false);
    endcanvas->setEnabled(false);
}

void mange_quorvin::camstnl() {
    mobilecon->setEnabled(true);
    cam2->setEnabled(true);
}

void mange_quorvin::stop() {
    clock().setTimeScale(stopTimeScale);
}

}  // namespace game
