/*
 * Copies a rotation or a position from one transform to another each frame, keeping the last
 * copied value in a field.
 */
#include "game/parking/followers.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void tiremovs::describe(croc::TypeBuilder<tiremovs>& t) {
    CROC_FIELDS(t, pos, tire);
}

void tiremovs::onFrame() {
    pos = tire->transform().eulerAngles();
    transform().setEulerAngles(pos);
}

void trailren::describe(croc::TypeBuilder<trailren>& t) {
    CROC_FIELDS(t, trailRendererObject, trailVectorPosition, trailActiveBool);
}

void trailren::onStarted() {
    trailActiveBool = true;
    trailRendererObject->setActive(true);
}

// The copy runs opposite to tiremovs, which pulls from its target: here the object pushes its own
// position out, leaving the trail's rotation alone.
void trailren::onFrame() {
    trailVectorPosition = transform().position();
    trailRendererObject->transform().setPosition(trailVectorPosition);
}

}  // namespace croc::game
