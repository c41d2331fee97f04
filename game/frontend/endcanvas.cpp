/*
 * Picks the outcome picture from the stored result of the level. The value is read once, at start,
 * so a later change to winorretry does not switch the pictures.
 */
#include "game/frontend/endcanvas.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void endcanvas::describe(croc::TypeBuilder<endcanvas>& t) {
    CROC_FIELDS(t, imageFailed, imageComplete);
}

void endcanvas::onStarted() {
    const int outcome = settings().get(keys::winorretry);
    if (outcome == 0) {
        imageFailed->setActive(true);
        imageComplete->setActive(false);
    }
    if (outcome == 1) {
        imageFailed->setActive(false);
        imageComplete->setActive(true);
    }
}

}  // namespace croc::game
