/*
 * Gathers the box colliders of its own object when started and works on the second one, index 1.
 * `colll` uses the list that `onStarted` fills, so it must not run earlier.
 */
#include "game/construction/box12.hpp"

#include <string>

#include "engine/physics/collider.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void box12::describe(croc::TypeBuilder<box12>& t) {
    CROC_FIELDS(t, colliders);
    CROC_OPS(t, colll);
    t.expect("two box colliders on its object", [](const box12& b) -> std::optional<std::string> {
        const std::size_t n = b.object().getComponents<croc::BoxCollider>().size();
        if (n >= 2) return std::nullopt;
        return "its object has " + std::to_string(n) + " box colliders, the second one is the level's";
    });
}

// The levels are pairs six apart: 4 and 5, then 10 and 11, up to 22 and 23.
bool box12::usesSecondCollider(int level) {
    switch (level) {
        case 4:
        case 5:
        case 10:
        case 11:
        case 16:
        case 17:
        case 22:
        case 23:
            return true;
        default:
            return false;
    }
}

void box12::onStarted() {
    colliders.clear();
    for (croc::BoxCollider* c : object().getComponents<croc::BoxCollider>())
        colliders.push_back(c);
    // Index 1 relies on the two colliders that `describe` expects.
    if (usesSecondCollider(settings().get(keys::LevelNumber))) colliders[1]->setEnabled(true);
}

void box12::colll() {
    colliders[1]->isTrigger = false;
}

}  // namespace croc::game
