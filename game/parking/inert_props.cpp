/*
 * Registers three behaviours that override no engine callback; only EndingCube has fields to hand
 * to the type builder.
 */
#include "game/parking/inert_props.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void EndingCube::describe(croc::TypeBuilder<EndingCube>& t) {
    CROC_FIELDS(t, RccCanvas, EndCanvas);
}

void wrack::describe(croc::TypeBuilder<wrack>&) {}

void crashed::describe(croc::TypeBuilder<crashed>&) {}

}  // namespace croc::game
