/*
 * Turns the shared count of drilled pieces into a slider value. Starting zeroes the class-wide
 * count; each frame then reads the copy that `q` refreshes in its own onFrame, so the bar can
 * trail a hit by a frame. At the full count `slideroff` is scheduled, and the flag it sets ends
 * both the filling and the scheduling.
 */
#include "game/earthworks/drill.hpp"

#include <optional>
#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "game/earthworks/lvl2rockani.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {

struct Step {
    int from;  // pieces hit, both ends included
    int to;
    float bar;
};
constexpr Step steps[] = {{0, 0, 0},      {11, 19, 0.2f}, {21, 29, 0.3f}, {31, 39, 0.4f}, {41, 49, 0.5f},
                          {51, 59, 0.6f}, {61, 69, 0.7f}, {71, 79, 0.8f}, {81, 84, 0.9f}};

}  // namespace

// The ranges do not overlap, so at most one step matches: 25 hits lie in 21 to 29 and give 0.3,
// while 20 hits match nothing and give nullopt, on which onFrame leaves the slider alone.
std::optional<float> drill::barFor(int hits) {
    for (const Step& s : steps)
        if (hits >= s.from && hits <= s.to) return s.bar;
    return std::nullopt;
}

void drill::describe(croc::TypeBuilder<drill>& t) {
    CROC_FIELDS(t, mainSlider, q, a, sliderqq);
    CROC_OPS(t, slideroff);
    t.expect("mainSlider, q and sliderqq are set", [](const drill& d) -> std::optional<std::string> {
        if (!d.mainSlider) return "mainSlider names no Slider";
        if (!d.q) return "q names no lvl2rockani whose count the bar shows";
        if (!d.sliderqq) return "sliderqq is not set";
        return std::nullopt;
    });
}

void drill::onStarted() {
    lvl2rockani::numb = 0;
    mainSlider->setValue(0);
}

void drill::onFrame() {
    if (settings().get(keys::LevelNumber) != drillLevel) return;
    const int hits = q->numb1;
    if (const std::optional<float> bar = barFor(hits)) mainSlider->setValue(*bar);
    // The steps end at 84, so from 89 on this branch alone moves the bar.
    if (hits >= fullCount && !a) {
        mainSlider->setValue(1);
        invoke("slideroff", offDelay);
    }
}

void drill::slideroff() {
    sliderqq->setActive(false);
    a = true;
}

}  // namespace croc::game
