#pragma once
// NosOff: on the object that carries the nitro. When the player's car runs into
// it the nitro gauge drops to 0.01 and the car's rigid body is freed of its
// constraints.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
class Slider;
}  // namespace croc

namespace croc::game {

class NosOff : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> sld;       // the nitro gauge
    croc::Handle<croc::SceneObject> nos;  // not used

    static constexpr float drainedGauge = 0.01f;

    static void describe(croc::TypeBuilder<NosOff>& t);

    void onCreated() override;
    void onCollisionEnter(const croc::Contact& contact) override;

  private:
    std::uint32_t playerTag_ = 0;
};

}  // namespace croc::game
