#pragma once
// What a behaviour's contact events receive: the other collider of the pair,
// its object, that object's tag and parent, and the rigid body the other
// collider moves with. The values are taken when the physics step finds the
// event, so a leave caused by a destruction still names the tag of what left
// even though its handles then read as missing.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/scene/handle.hpp"

namespace croc {

class Collider;
class RigidBody;
class SceneObject;
class World;

struct Contact {
    Handle<Collider> collider;    // the other collider
    Handle<SceneObject> object;   // its object
    Handle<SceneObject> parent;   // that object's parent; missing at a root
    Handle<RigidBody> rigidBody;  // the other collider's rigid body; missing when it has none
    std::uint32_t tagId = 0;      // the other object's tag when the event was found
    const World* world = nullptr;

    // These throw MissingReference (caught at the event's dispatch) when the thing is missing.
    Collider& otherCollider() const;
    SceneObject& otherObject() const;
    SceneObject& otherParent() const;
    RigidBody& otherRigidBody() const;

    const std::string& otherTag() const;
    bool compareTag(std::string_view tag) const { return otherTag() == tag; }
    bool hasParent() const;
    bool hasRigidBody() const;
};

}  // namespace croc
