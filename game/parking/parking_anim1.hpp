#pragma once
// ParkingAnim1: the map camera of a parking level. When started it shows the
// driving controls `rcc` and switches `rccamera` on; `MapBtn` switches that
// camera off when it is on (active and enabled), and on otherwise.

#include "engine/render/camera.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class ParkingAnim1 : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> rcc;
    croc::Handle<croc::Camera> rccamera;
    croc::Handle<croc::Camera> crashed;  // not used by any operation

    static void describe(croc::TypeBuilder<ParkingAnim1>& t);

    void onStarted() override;

    void MapBtn();
};

}  // namespace croc::game
