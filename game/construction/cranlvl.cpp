/*
 * Registers CRANLVL's one field, its handle to a script_handler, for the scene.
 */
#include "game/construction/cranlvl.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void CRANLVL::describe(croc::TypeBuilder<CRANLVL>& t) {
    CROC_FIELDS(t, a);
}

}  // namespace croc::game
