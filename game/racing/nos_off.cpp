#include "game/racing/nos_off.hpp"

#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

void NosOff::describe(croc::TypeBuilder<NosOff>& t) {
    CROC_FIELDS(t, sld, nos);
}

void NosOff::onCreated() {
    playerTag_ = world().tagId("Player");
}

void NosOff::onCollisionEnter(const croc::Contact& contact) {
    if (contact.tagId != playerTag_) return;
    log().game("yes");
    sld->setValue(drainedGauge);
    croc::SceneObject* player = world().findWithTagFirst("Player");
    croc::RigidBody* body = player != nullptr ? player->getComponent<croc::RigidBody>() : nullptr;
    if (body == nullptr)
        throw croc::MissingReference("no rigid body on the object tagged \"Player\"", nullptr);
    body->constraints = croc::RigidBodyConstraints::None;
}

}  // namespace croc::game
