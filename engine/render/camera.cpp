/*
 * Registers the scene fields of both components and picks the view's camera by one pass over the
 * world's cameras.
 */
#include "engine/render/camera.hpp"

#include "engine/scene/world.hpp"

namespace croc {

void Camera::describe(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView).field("depth", &Camera::depth);
}

Camera* Camera::current(const World& world) {
    Camera* best = nullptr;
    // A strict comparison, so on equal depths the earlier find stays.
    for (Camera* c : world.findAll<Camera>())
        if (best == nullptr || c->depth > best->depth) best = c;
    return best;
}

void Light::describe(TypeBuilder<Light>& t) {
    t.field("intensity", &Light::intensity).field("color", &Light::color);
}

}  // namespace croc
