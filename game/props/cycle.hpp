#pragma once
// The ring switch of the blinking arrows and the level cameras: the first
// object of the ring that is active in the hierarchy is deactivated and the
// one after it activated, the last one followed by the first. With none
// active nothing changes.

#include <initializer_list>

#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"

namespace croc::game {

// The objects are looked at in ring order, so a missing one faults the call when reached.
void advanceRing(std::initializer_list<croc::Handle<croc::SceneObject>*> ring);

}  // namespace croc::game
