#include "game/frontend/endcanvas.hpp"

#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace game {

void endcanvas::describe(croc::TypeBuilder<endcanvas>& t) {
    t.field("imageFailed", &endcanvas::imageFailed).field("imageComplete", &endcanvas::imageComplete);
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

}  // namespace game
