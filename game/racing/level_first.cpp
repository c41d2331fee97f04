/*
 * Registers four operations whose bodies are empty, so calling them changes nothing.
 */
#include "game/racing/level_first.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void LevelFirst::describe(croc::TypeBuilder<LevelFirst>& t) {
    CROC_OPS(t, classic, knockout, timetrial, OneOne);
}

}  // namespace croc::game
