/*
 * Holds a rock's animation still until a flag releases it. The component is disabled at start,
 * then the flag is polled every frame, and ownAnimation looks the component up afresh at each use.
 */
#include "game/earthworks/rock.hpp"

#include <optional>
#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

croc::LegacyAnimation& ownAnimation(const croc::Behaviour& b) {
    auto* animation = b.object().getComponent<croc::LegacyAnimation>();
    if (animation == nullptr)
        throw croc::MissingReference("no LegacyAnimation on " + b.object().name(), nullptr);
    return *animation;
}

void rock::describe(croc::TypeBuilder<rock>& t) {
    CROC_FIELDS(t, q);
    t.expect("a LegacyAnimation on its object", [](const rock& r) -> std::optional<std::string> {
        if (r.object().getComponent<croc::LegacyAnimation>() == nullptr)
            return "no LegacyAnimation on the rock";
        return std::nullopt;
    });
}

void rock::onStarted() {
    ownAnimation(*this).setEnabled(false);
}

void rock::onFrame() {
    // Nothing here clears q, so the enable repeats every frame once it is set.
    if (q) ownAnimation(*this).setEnabled(true);
}

}  // namespace croc::game
