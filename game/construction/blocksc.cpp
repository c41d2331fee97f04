/*
 * Registers `win` as an operation the scene can bind.
 */
#include "game/construction/blocksc.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void blocksc::describe(croc::TypeBuilder<blocksc>& t) {
    CROC_OPS(t, win);
}

}  // namespace croc::game
