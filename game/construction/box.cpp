/*
 * Picks one of two objects by the parity of the stored level number, once at creation: level 7
 * shows `pick`, level 8 shows `drop`.
 */
#include "game/construction/box.hpp"

#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void box::describe(croc::TypeBuilder<box>& t) {
    CROC_FIELDS(t, pick, drop);
}

void box::onCreated() {
    const int level = settings().get(keys::LevelNumber);
    log().game("LevelNumber " + std::to_string(level));
    if (level < 1 || level > 20) return;
    const bool odd = level % 2 == 1;
    pick->setActive(odd);
    drop->setActive(!odd);
}

}  // namespace croc::game
