/*
 * Sets up one hunt level and runs its time bar. On creation it hides the animals and people, shows
 * the loading screen for a second, and picks the level from the stored environment and level
 * number. The bar stays full until instremove dismisses the instructions and sets tim; onFrame
 * then drains it. The methods listed as operations in describe can be called by name, as
 * loadingoff is.
 */
#include "game/hunt/mange_quorvin.hpp"

#include <fmt/format.h>

#include "engine/anim/animator.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/thirdpe.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

// The animator on a referenced object; a missing one is a scene-data fault of that reference.
croc::Animator& animatorOn(const croc::Handle<croc::SceneObject>& ref) {
    // Throws with the reference itself, so the error can point at the field at fault, and callers
    // need no null test.
    croc::Animator* a = ref->getComponent<croc::Animator>();
    if (a == nullptr) throw croc::MissingReference("an object without an Animator", &ref);
    return *a;
}

constexpr int levelsPerEnvironment = 10;
constexpr int instructionPanels = 20;

}  // namespace

void mange_quorvin::describe(croc::TypeBuilder<mange_quorvin>& t) {
    CROC_FIELDS(t, levels, instructions, tim, cam2, anicam, mobilecon, loadi, env1, env2, terr, timebtns,
                mainSlider, timerr, croc, instruction, loading, levelset, levelnumber, endcanvas, joystick,
                joystickimage, arrow2sprint, humans1, animals);
    CROC_CLASS_FIELDS(t, manageobject);
    CROC_OPS(t, instremove, tutroial, loadingoff, camstnl, stop);
    // instremove indexes the first 20 panels without a bounds check of its own, so this rule must
    // follow instructionPanels.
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
    // The time scale is reset first because stop may have left it changed.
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
        // With levelset on, the scene's levelnumber replaces the stored one before it is read
        // below, which starts a chosen level directly.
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
        // Levels count from 1 and the arrays from 0. A number outside 1 to 10 shows no level at
        // all.
        if (level >= 1 && level <= levelsPerEnvironment) showLevel(level - 1);
    }
    if (env == 2) {
        const int level = settings().get(keys::LevelNumber1);
        // The second environment's levels follow the first ten in the same arrays: level 3 gives
        // index 10 + 3 - 1 = 12.
        if (level >= 1 && level <= levelsPerEnvironment) showLevel(levelsPerEnvironment + level - 1);
    }
}

// The first level of an environment also shows the instruction frame and runs the tutorial.
void mange_quorvin::showLevel(int index) {
    // True for indexes 0 and 10. Both levels and instructions must have an entry at index.
    const bool first = index % levelsPerEnvironment == 0;
    if (first) instruction->setActive(true);
    instructions[index]->setActive(true);
    levels[index]->setActive(true);
    anicam[0]->setActive(true);
    if (first) tutroial();
}

void mange_quorvin::onFrame() {
    // The croc object is visible only while the bar is under warningBelow; the test uses the value
    // from before this frame's fall.
    croc->setActive(mainSlider->value() < warningBelow);
    const float dt = deltaTime();
    // The count stops once it reaches 7, which is enough to keep the test below true.
    if (timerr < 7) timerr += dt;
    // Two conditions must hold: instructions dismissed, and timerr past 6. Dismissing them at 2 s
    // with timerr starting from 0 therefore leaves the bar full for about 4 s more. Scaling by dt
    // keeps the fall independent of frame rate.
    if (tim && timerr > 6) mainSlider->setValue(mainSlider->value() - fallPerSecond * dt);
}

// Ends the instruction stage: all panels go, whichever was showing, the intro camera's animator
// starts, and the people and animals hidden by onCreated appear.
void mange_quorvin::instremove() {
    timebtns->setActive(true);
    thirdpe::win1 = true;
    loadi->setActive(true);
    tim = true;
    for (int i = 0; i < instructionPanels; ++i) {
        instructions[i]->setActive(false);
        clock().setTimeScale(1);
        // Enabling the same animator on each pass has the effect of doing it once.
        animatorOn(anicam[0]).setEnabled(true);
    }
    humans1->setActive(true);
    animals->setActive(true);
}

// Swaps the joystick and its image for the arrow; showLevel calls this on the first level of an
// environment.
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

// The scale stays changed until instremove or the next onCreated puts it back to 1, or other code
// does.
void mange_quorvin::stop() {
    clock().setTimeScale(stopTimeScale);
}

}  // namespace croc::game
