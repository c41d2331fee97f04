#pragma once
// AnotherCamera: orbits its camera object around `target` at `distance` while
// finger 0 drags across the screen. Between drags it keeps its place (under a
// parent, its place on the parent). The yaw and pitch are in the parent's
// space (the world's without a parent), so a camera carried by the crocodile
// starts its first drag from straight behind it.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Input;
}

namespace croc::game {

class AnotherCamera : public croc::Behaviour {
  public:
    static constexpr float dragScale = 0.02f;  // per pixel, on top of xSpeed and ySpeed

    croc::Handle<croc::SceneObject> target;  // the point orbited
    float distance = 10;                     // metres from the target
    float xSpeed = 250;                      // yaw per pixel of horizontal drag, times dragScale
    float ySpeed = 120;                      // pitch per pixel of vertical drag, times dragScale
    float yMinLimit = -20;                   // lowest pitch, degrees
    float yMaxLimit = 80;                    // highest pitch, degrees
    float x = 0;                             // current yaw, degrees (not set by scenes)
    float y = 0;                             // current pitch, degrees (not set by scenes)

    static void describe(croc::TypeBuilder<AnotherCamera>& t);

    // An angle brought once into -360..360, then clamped to min..max.
    static float clampAngle(float angle, float min, float max);

    void onCreated() override;
    void onFrame() override;

  private:
    croc::Input* input_ = nullptr;
};

}  // namespace croc::game
