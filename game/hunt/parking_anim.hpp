#pragma once
// ParkingAnim: the intro camera hand-over. It sits on the intro camera object;
// once that object's animator is running and has reached "New State", it
// enables the controls layer `rcc`, activates the camera object `rcccam`,
// switches the intro camera off and tells the level manager (`camstnl`), when
// the level has one (a parking level has none).
// Deactivating its own object ends the checks, so this happens once a level.

#include "engine/anim/animator.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class ParkingAnim : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> rcc;
    croc::Handle<croc::SceneObject> rcccam;

    static constexpr const char* endState = "New State";

    static void describe(croc::TypeBuilder<ParkingAnim>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    void MapBtn() {}

  private:
    croc::Handle<croc::Animator> animator_;  // the intro flight on this object
};

}  // namespace croc::game
