/*
 * Hands over from one panel to the next; a panel without nextman ends the chain.
 */
#include "game/frontend/disabletrue.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void disabletrue::describe(croc::TypeBuilder<disabletrue>& t) {
    CROC_FIELDS(t, nextman);
}

void disabletrue::onDisabled() {
    if (nextman) nextman->setActive(true);
}

}  // namespace croc::game
