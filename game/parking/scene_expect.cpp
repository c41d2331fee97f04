/*
 * Answers questions about a scene for the expectations: nullopt when the thing is found, otherwise
 * a message built by problem. The two world searches share anyObject, which walks from the scene
 * roots, while expectTrigger looks at the one object given.
 */
#include "game/parking/scene_expect.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

namespace {

// Accepting an object stops the walk, and the non-null result means a match; a null result means
// nothing was accepted.
template <class Accept>
bool anyObject(const croc::World& world, Accept&& accept) {
    return croc::walkScene(world.roots(), [&](const croc::SceneObject& o) {
               return accept(o) ? croc::Walk::Stop : croc::Walk::Continue;
           }) != nullptr;
}

// Joins lack and cost, as in "no trigger collider on its object: the car never parks".
std::string problem(std::string what, std::string_view consequence) {
    return what.append(": ").append(consequence);
}

}  // namespace

std::optional<std::string> expectTrigger(const croc::SceneObject& object, std::string_view consequence) {
    // One trigger is enough, whatever solid colliders sit beside it; an object without colliders
    // falls through to the problem.
    for (const croc::Collider* c : object.getComponents<croc::Collider>())
        if (c->isTrigger) return std::nullopt;
    return problem("no trigger collider on its object", consequence);
}

std::optional<std::string> expectTagged(const croc::World& world, std::string_view tag,
                                        std::string_view consequence) {
    if (anyObject(world, [&](const croc::SceneObject& o) { return o.compareTag(tag); })) return std::nullopt;
    return problem("no scene object is tagged \"" + std::string(tag) + "\"", consequence);
}

std::optional<std::string> expectNamedBody(const croc::World& world, std::string_view name,
                                           std::string_view consequence) {
    if (anyObject(world, [&](const croc::SceneObject& o) {
            // Both tests must hold for the same object, so a namesake without a body does not end
            // the search.
            return o.name() == name && o.getComponent<croc::RigidBody>() != nullptr;
        }))
        return std::nullopt;
    return problem("no scene object named \"" + std::string(name) + "\" with a RigidBody", consequence);
}

}  // namespace croc::game
