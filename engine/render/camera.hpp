#pragma once
// Camera and Light: what the window views the scene through and lights it
// with. Headless they are data.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class World;

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float depth = 0;         // of several enabled cameras, the highest depth is the view

    static void describe(TypeBuilder<Camera>& t);

    // The live camera with the highest depth (the first in scene order among equals), or nullptr.
    static Camera* current(const World& world);
};

class Light : public Component {
  public:
    float intensity = 1;
    Color color;  // white

    static void describe(TypeBuilder<Light>& t);
};

}  // namespace croc
