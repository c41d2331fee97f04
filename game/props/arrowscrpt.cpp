/*
 * Steps the ring from a repeating call that names its operation as a string, so renaming arrow
 * means changing onStarted and describe too.
 */
#include "game/props/arrowscrpt.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/cycle.hpp"

namespace croc::game {

void arrowscrpt::describe(croc::TypeBuilder<arrowscrpt>& t) {
    CROC_FIELDS(t, a, b, c);
    CROC_OPS(t, arrow);
}

void arrowscrpt::onStarted() {
    invokeRepeating("arrow", 1, 1);
}

void arrowscrpt::arrow() {
    advanceRing({&a, &b, &c});
}

}  // namespace croc::game
