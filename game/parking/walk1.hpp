#pragma once
// walk1: a hold zone. A collider tagged "Player" entering it freezes the
// vehicle named "machine" (position and rotation) and releases it 8 s later
// ("unfreez"). Each entry schedules its own release; the first one ends the hold.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc {
class RigidBody;
}  // namespace croc

namespace croc::game {

class walk1 : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> player;  // the "Player" object, taken when started; unused after
    croc::Handle<croc::SceneObject> rcccam;  // not used by any operation
    croc::Handle<croc::UiLayer> rccanvas;    // not used by any operation

    static constexpr double holdSeconds = 8;

    static void describe(croc::TypeBuilder<walk1>& t);

    void onCreated() override;
    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void unfreez();

  private:
    croc::RigidBody& machine() const;

    std::uint32_t playerTag_ = 0;
};

}  // namespace croc::game
