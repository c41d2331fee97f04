/*
 * Enters four selection behaviours in the type registry.
 */
#include "game/frontend/selection_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/frontend/canvas_handler.hpp"
#include "game/frontend/instructionscript.hpp"
#include "game/frontend/lvl.hpp"
#include "game/frontend/scrollbarvalue.hpp"

namespace game {

// Each string matches its class name today, but nothing ties them together: a renamed class keeps
// its old registered name until edited here.
void registerSelectionTypes(croc::TypeRegistry& registry) {
    registry.add<Canvas_handler>("Canvas_handler");
    registry.add<Lvl>("Lvl");
    registry.add<scrollbarvalue>("scrollbarvalue");
    registry.add<instructionscript>("instructionscript");
}

}  // namespace game
