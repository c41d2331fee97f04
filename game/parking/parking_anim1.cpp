/*
 * Starts with the controls and the map camera on, then lets MapBtn flip the camera.
 */
#include "game/parking/parking_anim1.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void ParkingAnim1::describe(croc::TypeBuilder<ParkingAnim1>& t) {
    CROC_FIELDS(t, rcc, rccamera, crashed);
    CROC_OPS(t, MapBtn);
}

void ParkingAnim1::onStarted() {
    rcc->setEnabled(true);
    rccamera->setEnabled(true);
}

void ParkingAnim1::MapBtn() {
    croc::Camera& camera = *rccamera;
    // The test also covers the object's active state, but only the camera's own flag is written.
    camera.setEnabled(!camera.isActiveAndEnabled());
}

}  // namespace croc::game
