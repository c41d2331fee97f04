/*
 * Runs the boost in two steps: Boost starts the effect and the motion, and func, scheduled by
 * name, hides the effect.
 */
#include "game/parking/management.hpp"

#include <optional>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void management::describe(croc::TypeBuilder<management>& t) {
    CROC_FIELDS(t, BoostShow);
    CROC_OPS(t, Boost, func);
    t.expect("a RigidBody on its object", [](const management& m) -> std::optional<std::string> {
        if (m.object().getComponent<croc::RigidBody>() != nullptr) return std::nullopt;
        return std::string("no RigidBody on its object: the boost moves nothing");
    });
}

void management::Boost() {
    BoostShow->setActive(true);
    croc::Handle<croc::RigidBody> body(object().getComponent<croc::RigidBody>());
    // The velocity is replaced, not added to, so sideways or falling motion is lost and repeated
    // boosts do not add up.
    body->velocity = transform().forward() * boostSpeed;
    invoke("func", showSeconds);
}

void management::func() {
    BoostShow->setActive(false);
}

}  // namespace croc::game
