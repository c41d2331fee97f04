/*
 * Decides at start whether the hint stays on screen, then lets two operations change which pieces
 * show. The start step only hides pieces and never activates them, so they must already be active
 * in the scene to be seen.
 */
#include "game/frontend/instructionscript.hpp"

#include <fmt/format.h>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {
constexpr int hintPieces = 3;
constexpr int hintLevel = 2;
}  // namespace

void instructionscript::describe(croc::TypeBuilder<instructionscript>& t) {
    CROC_FIELDS(t, a, instructtion);
    CROC_OPS(t, cli, cli11);
    // The methods below index a[0] to a[2] directly, so the list needs all three entries.
    t.expect("a holds the three pieces of the hint",
             [](const instructionscript& s) -> std::optional<std::string> {
                 if (s.a.length() == hintPieces) return std::nullopt;
                 return fmt::format("a has {} entries; the hint has 3 pieces", s.a.length());
             });
}

void instructionscript::onStarted() {
    const int env = settings().get(keys::env);
    // Each environment has its own level key: with env 2 and LevelNumber1 at 2 the hint stays,
    // whatever LevelNumber holds.
    if ((env == 1 && settings().get(keys::LevelNumber) == hintLevel) ||
        (env == 2 && settings().get(keys::LevelNumber1) == hintLevel))
        instructtion = true;
    // Deactivating its own object does not stop this start; the pieces are hidden below all the same.
    if (env != 1 && env != 2) object().setActive(false);
    if (!instructtion) {
        a[0]->setActive(false);
        a[1]->setActive(false);
        a[2]->setActive(false);
    }
}

void instructionscript::cli() {
    a[0]->setActive(false);
    a[1]->setActive(false);
    a[2]->setActive(false);
    instructtion = false;
}

void instructionscript::cli11() {
    a[0]->setActive(true);
    a[1]->setActive(true);
    a[2]->setActive(false);
}

}  // namespace croc::game
