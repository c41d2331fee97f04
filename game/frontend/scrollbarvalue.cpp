/*
 * Turns the open-level key of the current environment into a scrollbar position. The start queues
 * repeated runs of locks and one unlock that ends them, so after that the player's own scrolling
 * is left alone.
 */
#include "game/frontend/scrollbarvalue.hpp"

#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/scrollbar.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

namespace {
constexpr double repeatSeconds = 0.5;
constexpr double activeSeconds = 1;  // locks runs for this long after the start
}  // namespace

void scrollbarvalue::describe(croc::TypeBuilder<scrollbarvalue>& t) {
    CROC_FIELDS(t, bar);
    CROC_CLASS_FIELDS(t, sc);
    CROC_OPS(t, locks, unlock);
    t.expect("its object carries a Scrollbar", [](const scrollbarvalue& s) -> std::optional<std::string> {
        if (s.object().getComponent<croc::Scrollbar>() != nullptr) return std::nullopt;
        return std::string("no Scrollbar on its object; locks sets its value");
    });
}

// Levels share positions in pairs: 5 and 6 both give 0.494. From 10 on the result is -1, which
// locks takes as no move.
float scrollbarvalue::positionFor(int openLevel) {
    if (openLevel <= 2) return 0.003f;
    if (openLevel <= 4) return 0.245f;
    if (openLevel <= 6) return 0.494f;
    if (openLevel <= 8) return 0.742f;
    if (openLevel == 9) return 1;
    return -1;
}

void scrollbarvalue::onStarted() {
    sc = this;
    invokeRepeating("locks", 0, repeatSeconds);
    invoke("unlock", activeSeconds);
}

// Writing the keys back unchanged stores them even when they were only defaults. An environment
// other than 1 or 2 keeps position at -1, so the bar stays put.
void scrollbarvalue::locks() {
    croc::SettingsStore& store = settings();
    const int lock = store.get(keys::lockNumb);
    const int lock1 = store.get(keys::lockNumb1);
    store.set(keys::lockNumb, lock);
    store.set(keys::lockNumb1, lock1);
    log().game("lock     ........." + std::to_string(lock));
    log().game("lock11     ........." + std::to_string(lock1));
    bar = object().getComponent<croc::Scrollbar>();
    const int env = store.get(keys::env);
    float position = -1;
    if (env == 1) position = positionFor(lock);
    if (env == 2) position = positionFor(lock1);
    if (position >= 0) bar->setValue(position);
}

// No name is given, so this stops every pending invoke of this behaviour, including one added
// later.
void scrollbarvalue::unlock() {
    cancelInvokes();
}

}  // namespace croc::game
