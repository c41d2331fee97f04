#include "game/hunt/animalmov.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void animalmov::describe(croc::TypeBuilder<animalmov>& t) {
    CROC_FIELDS(t, Y);
    t.expect("Y is set", [](const animalmov& m) -> std::optional<std::string> {
        if (!m.Y) return "no animal is set in 'Y': nothing walks";
        return std::nullopt;
    });
}

void animalmov::onFrame() {
    Y->transform().translate(croc::axis::forward * (walkSpeed * deltaTime()));
}

void animalmov::onCollisionEnter(const croc::Contact& contact) {
    if (contact.compareTag("terrian1")) return;  // the ground
    croc::Transform& t = Y->transform();
    const float yaw = t.localEulerAngles().y;
    t.setLocalEulerAngles({0, yaw - 180, 0});
}

}  // namespace croc::game
