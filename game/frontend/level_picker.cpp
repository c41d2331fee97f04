/*
 * Leads from the menu into a mode's levels and back. Modes borrow the hunt's LevelNumber for their
 * own level, so the hunt's value is set aside before a mode loads and put back when a menu
 * instance is created. The class-wide reopen carries the mode's name across the scene change.
 */
#include "game/frontend/level_picker.hpp"

#include <optional>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void level_picker::describe(croc::TypeBuilder<level_picker>& t) {
    CROC_FIELDS(t, mode, picker, chooser, cover, loading);
    CROC_CLASS_FIELDS(t, reopen);
    CROC_OPS(t, open, back, pick, play, leave);
    t.expect("mode names the scene of the levels", [](const level_picker& p) -> std::optional<std::string> {
        if (!p.mode.empty()) return std::nullopt;
        return std::string("mode is empty; a level press loads it");
    });
    t.loadsScene(levelsScene);
}

namespace {

void keepHuntLevel(croc::SettingsStore& store) {
    // Only the first call saves; pick and play both call this, and a second save would overwrite
    // the hunt level with the picked one. With LevelNumber 7, picking 3 keeps 7, and the menu
    // restores it.
    if (store.get(keys::huntLevelKept) != 0) return;
    store.set(keys::keptHuntLevel, store.get(keys::LevelNumber));
    store.set(keys::huntLevelKept, 1);
}

void restoreHuntLevel(croc::SettingsStore& store) {
    if (store.get(keys::huntLevelKept) == 0) return;
    store.set(keys::LevelNumber, store.get(keys::keptHuntLevel));
    store.set(keys::huntLevelKept, 0);
}

}  // namespace

void level_picker::onCreated() {
    if (chooser) restoreHuntLevel(settings());
}

// Only the menu's instances have a chooser; the mode scene's instance only leads back.
void level_picker::onStarted() {
    if (!chooser || reopen != mode) return;
    // Cleared so that a later menu start does not reopen the picker.
    reopen.clear();
    if (cover) cover->setEnabled(false);
    if (picker)
        open();
    else
        chooser->setEnabled(true);
}

void level_picker::open() {
    picker->setEnabled(true);
    chooser->setEnabled(false);
}

void level_picker::back() {
    picker->setEnabled(false);
    chooser->setEnabled(true);
}

void level_picker::pick(int level) {
    keepHuntLevel(settings());
    settings().set(keys::LevelNumber, level);
    if (loading) loading->setEnabled(true);
    play();
}

void level_picker::play() {
    keepHuntLevel(settings());
    clock().setTimeScale(1);
    world().loadScene(mode);
}

void level_picker::leave() {
    clock().setTimeScale(1);
    reopen = mode;
    world().loadScene(levelsScene);
}

}  // namespace croc::game
