/*
 * Registers one field and one button operation with the type builder; neither behaviour acts on
 * the scene.
 */
#include "game/racing/game_management.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void GameManagement::describe(croc::TypeBuilder<GameManagement>& t) {
    CROC_FIELDS(t, knockout);
}

void control::describe(croc::TypeBuilder<control>& t) {
    CROC_OPS(t, ChangeCaringPause);
}

}  // namespace croc::game
