/*
 * Exposes three empty operations, so a button bound to one triggers nothing here.
 */
#include "game/ads/native.hpp"

#include "engine/scene/reflect.hpp"

namespace croc::game {

void native::describe(croc::TypeBuilder<native>& t) {
    CROC_OPS(t, native1, native2, native3);
}

void native::native1() {}
void native::native2() {}
void native::native3() {}

}  // namespace croc::game
