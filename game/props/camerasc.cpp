/*
 * Keeps no camera index: cam moves on from whichever camera is active at the time. cameracall
 * shows the first camera without hiding the other two.
 */
#include "game/props/camerasc.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/cycle.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void camerasc::describe(croc::TypeBuilder<camerasc>& t) {
    CROC_FIELDS(t, cam1, cam2, cam3);
    CROC_CLASS_FIELDS(t, ko);
    CROC_OPS(t, cameracall, cam);
}

void camerasc::onCreated() {
    ko = this;
}

void camerasc::cameracall() {
    const int level = settings().get(keys::LevelNumber);
    if (level == 1 || level == 6 || level == 11 || level == 16) cam1->setActive(true);
}

void camerasc::cam() {
    advanceRing({&cam1, &cam2, &cam3});
}

}  // namespace croc::game
