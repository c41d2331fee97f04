/*
 * Drives one animator boolean from a layer's enabled flag: onStarted resolves the animator and the
 * slot of "can", and onFrame then writes through that slot without another lookup by name.
 */
#include "game/parking/animacon.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void animacon::describe(croc::TypeBuilder<animacon>& t) {
    CROC_FIELDS(t, poi, animator);
    t.expect(
        "an Animator on its object with the boolean \"can\"",
        [](const animacon& a) -> std::optional<std::string> {
            const auto* own = a.object().getComponent<croc::Animator>();
            if (own == nullptr) return std::string("no Animator on its object");
            const auto& controller = own->controller();
            // The null test must come first, because any_of reads the controller's parameters. A
            // parameter named "can" of another kind does not count, since onStarted asks for a
            // boolean slot.
            const bool hasCan =
                controller != nullptr &&
                std::ranges::any_of(controller->parameters, [](const croc::AnimatorParameter& p) {
                    return p.name == "can" && p.kind == croc::ParamKind::Bool;
                });
            if (hasCan) return std::nullopt;
            return std::string("its Animator's controller has no boolean \"can\": no animation follows it");
        });
}

void animacon::onStarted() {
    animator = object().getComponent<croc::Animator>();
    if (animator) canSlot_ = animator->parameterSlot("can", croc::ParamKind::Bool);
}

void animacon::onFrame() {
    // The layer's state is polled, so showing or hiding it needs no call to this class.
    animator->setBoolAt(canSlot_, poi->enabled());
}

}  // namespace croc::game
