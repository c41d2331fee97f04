/*
 * Holds a vehicle still for a while: a contact tagged "Player" freezes the body of the object
 * named "machine", and unfreez, scheduled by name, releases it. The tag decides what starts the
 * hold and the name decides what is held, so the two need not be the same object.
 */
#include "game/parking/walk1.hpp"

#include "engine/core/errors.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/parking/scene_expect.hpp"

namespace croc::game {

void walk1::describe(croc::TypeBuilder<walk1>& t) {
    CROC_FIELDS(t, player, rcccam, rccanvas);
    CROC_OPS(t, unfreez);
    t.expect("a trigger volume on its object",
             [](const walk1& w) { return expectTrigger(w.object(), "the zone never holds the machine"); });
    t.expect("a vehicle named \"machine\" with a RigidBody", [](const walk1& w) {
        return expectNamedBody(w.world(), "machine", "the zone has nothing to hold");
    });
}

void walk1::onCreated() {
    playerTag_ = world().tagId("Player");
}

void walk1::onStarted() {
    player = world().findWithTagFirst("Player");
}

void walk1::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId != playerTag_) return;
    machine().constraints = croc::RigidBodyConstraints::FreezeAll;
    invoke("unfreez", holdSeconds);
}

void walk1::unfreez() {
    // Clears all constraints, not just those the hold added, so any the body had before entering
    // the zone are not restored.
    machine().constraints = croc::RigidBodyConstraints::None;
}

// Found by name at each use, the hold as well as the release.
croc::RigidBody& walk1::machine() const {
    // The two failures throw separate messages, telling a missing object from a missing body, and
    // callers can write through the reference without a null test.
    croc::SceneObject* found = world().find("machine");
    if (found == nullptr) throw croc::MissingReference("no scene object named \"machine\"", nullptr);
    croc::RigidBody* body = found->getComponent<croc::RigidBody>();
    if (body == nullptr) throw croc::MissingReference("\"machine\" has no RigidBody", nullptr);
    return *body;
}

}  // namespace croc::game
