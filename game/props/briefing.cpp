/*
 * Hides the panel before running the bindings, so whatever they start finds it already disabled.
 */
#include "game/props/briefing.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

void briefing::describe(croc::TypeBuilder<briefing>& t) {
    CROC_FIELDS(t, panel, onClose);
    CROC_OPS(t, close);
}

void briefing::close() {
    panel->setEnabled(false);
    croc::invokeAll(world(), onClose);
}

}  // namespace croc::game
