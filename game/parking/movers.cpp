/*
 * Moves objects at a fixed speed along their local z axis and limits their life; both classes pass
 * their own constants to the shared move.
 */
#include "game/parking/movers.hpp"

#include <optional>
#include <string>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void StraightMover::move(float speed, double lifetime) {
    // Scaling by the frame time keeps the speed independent of the frame rate: at 30 m/s, a 0.02 s
    // frame moves 0.6 m.
    transform().translate({0, 0, speed * deltaTime()});
    world().destroy(object(), lifetime);
}

void forward::describe(croc::TypeBuilder<forward>&) {}

void forward::onFrame() {
    move(speed, lifetime);
}

void m15Direction::describe(croc::TypeBuilder<m15Direction>& t) {
    t.expect("a RigidBody on its object", [](const m15Direction& m) -> std::optional<std::string> {
        if (m.object().getComponent<croc::RigidBody>() != nullptr) return std::nullopt;
        return std::string("no RigidBody on its object: nothing pulls the mover down");
    });
}

void m15Direction::onFrame() {
    move(speed, lifetime);
    croc::Handle<croc::RigidBody> body(object().getComponent<croc::RigidBody>());
    body->useGravity = true;
}

}  // namespace croc::game
