/*
 * Drains the nitro gauge and unlocks the car's body when the player's car strikes this object. The
 * gauge is set to the very value at which NitroBoost calls its tank dry, so a hit also ends a
 * boost until the gauge has refilled to readyAt.
 */
#include "game/racing/nos_off.hpp"

#include <optional>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "game/construction/brdgcons.hpp"

namespace croc::game {

void NosOff::describe(croc::TypeBuilder<NosOff>& t) {
    CROC_FIELDS(t, sld, nos);
    t.expect("a solid collider for the car to run into", [](const NosOff& n) -> std::optional<std::string> {
        // One solid collider is enough, whatever triggers sit beside it.
        for (const croc::Collider* c : n.object().getComponents<croc::Collider>())
            if (!c->isTrigger) return std::nullopt;
        return std::string("no solid collider on its object: the player's car never hits the nitro");
    });
    t.expect("the player's car tagged \"Player\"",
             [](const NosOff& n) { return missingTags(n.world(), {"Player"}); });
}

void NosOff::onCreated() {
    playerTag_ = world().tagId("Player");
}

void NosOff::onCollisionEnter(const croc::Contact& contact) {
    if (contact.tagId != playerTag_) return;
    log().game("yes");
    // The gauge is set before the body is looked up, so it drains even if the throw below follows.
    sld->setValue(drainedGauge);
    croc::SceneObject* player = world().findWithTagFirst("Player");
    croc::RigidBody* body = player != nullptr ? player->getComponent<croc::RigidBody>() : nullptr;
    if (body == nullptr)
        throw croc::MissingReference("no rigid body on the object tagged \"Player\"", nullptr);
    // This clears every frozen axis at once, and nothing in this class sets them again.
    body->constraints = croc::RigidBodyConstraints::None;
}

}  // namespace croc::game
