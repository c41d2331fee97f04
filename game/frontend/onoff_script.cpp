/*
 * Toggles a renderer on a repeating timer, with shaomao remembering which half of the blink comes
 * next.
 */
#include "game/frontend/onoff_script.hpp"

#include "engine/render/renderer.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void onoff_script::describe(croc::TypeBuilder<onoff_script>& t) {
    CROC_FIELDS(t, shaomao, rendering);
    CROC_OPS(t, showGogo);
    t.expect("a renderer on its object", [](const onoff_script& s) -> std::optional<std::string> {
        if (s.object().getComponent<croc::Renderer>() == nullptr)
            return "no Renderer on its object: nothing blinks";
        return std::nullopt;
    });
}

void onoff_script::onStarted() {
    // A renderer already held is switched on before the handle is replaced by the one on this
    // object.
    if (rendering) rendering->setEnabled(true);
    rendering = object().getComponent<croc::Renderer>();
    // The handle must be set by now, since showGogo uses it unchecked.
    invokeRepeating("showGogo", 0, interval);
}

void onoff_script::showGogo() {
    if (shaomao) {
        rendering->setEnabled(true);
        shaomao = false;
    } else {
        rendering->setEnabled(false);
        shaomao = true;
    }
}

}  // namespace croc::game
