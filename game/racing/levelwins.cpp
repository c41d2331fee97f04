/*
 * Makes one check of the level object, guarded by a static flag that all instances share.
 */
#include "game/racing/levelwins.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

void levelwins::describe(croc::TypeBuilder<levelwins>& t) {
    CROC_FIELDS(t, level, rcc, mobile);
    CROC_CLASS_FIELDS(t, a);
}

void levelwins::onFrame() {
    if (a) return;
    if (level->activeInHierarchy()) {
        rcc->setEnabled(false);
        mobile->setEnabled(false);
    }
    // Set even when level was inactive, so showing it later hides nothing.
    a = true;
}

}  // namespace croc::game
