#pragma once
// swipe: turns a camera in place while fingers drag. Each physics step a moved
// finger turns it by its offset from where the current drag began (not by its
// movement since the last step), so a finger held away keeps turning it.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/math.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Camera;

// A touch record as a field: {"id", "phase", "position", "delta"}, each optional on reading.
template <>
struct FieldTraits<Touch> {
    static std::string kind() { return "touch"; }
    static void read(Touch& v, const nlohmann::json& j, ReadContext& ctx);
    static void write(const Touch& v, nlohmann::json& out);
    static constexpr bool holdsReferences = false;
    static void remap(Touch&, const Remap&) {}
};
}  // namespace croc

namespace croc::game {

class swipe : public croc::Behaviour {
  public:
    static constexpr float pitchLimit = 45;  // rotX stays within -45..45 degrees

    croc::Touch intiTouch;  // the touch as it was when the current drag began; empty: position (0, 0)
    croc::Handle<croc::Camera> cam;  // the camera turned
    float rotX = 0;                  // current pitch, degrees; the camera's at start
    float rotY = 0;                  // current yaw, degrees; the camera's at start
    croc::Vec3 ori{0, 0, 0};         // the camera's Euler angles at start
    float rotspeed = 0.3f;           // degrees per pixel of offset per second
    float dir = -1;                  // direction factor of both axes

    static void describe(croc::TypeBuilder<swipe>& t);

    void onCreated() override;
    void onStarted() override;
    void onPhysicsStep() override;

  private:
    croc::Input* input_ = nullptr;
};

}  // namespace croc::game
