/*
 * Resolves the other side of a contact through handles, which throw when their target is missing,
 * and its tag through an id looked up in the world. Check hasParent or hasRigidBody before asking
 * for either.
 */
#include "engine/physics/contact.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/world.hpp"

namespace croc {

Collider& Contact::otherCollider() const {
    return *collider;
}
SceneObject& Contact::otherObject() const {
    return *object;
}
SceneObject& Contact::otherParent() const {
    return *parent;
}
RigidBody& Contact::otherRigidBody() const {
    return *rigidBody;
}

const std::string& Contact::otherTag() const {
    // Static because a reference to it is returned.
    static const std::string untagged = "Untagged";
    return world != nullptr ? world->tagName(tagId) : untagged;
}

bool Contact::hasParent() const {
    return parent.valid();
}

bool Contact::hasRigidBody() const {
    return rigidBody.valid();
}

}  // namespace croc
