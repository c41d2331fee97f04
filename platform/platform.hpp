#pragma once
// The outside components' stand-ins: their component types and systems.
//
//   ads/         AdsSdk (the calls the game makes), SimulatedAdsSdk, RecordingAdsSdk;
//                reached through world.system<AdsService>()->sdk()
//   controls/    TouchJoystick, TouchButton; ControlsService links them to the engine's input
//   controller/  ThirdPersonController; it meets the game through ControllerHooks,
//                offered to world.system<ControllerHooksService>()

#include "engine/scene/module.hpp"

namespace croc::platform {

void registerTypes(TypeRegistry& registry);
void installSystems(World& world);
// Both, as the module a World takes after the engine's.
Module module();

}  // namespace croc::platform
