#pragma once
// The outside components' stand-ins: their component types and systems.
//
//   ads/         AdsSdk (the calls the game makes), SimulatedAdsSdk, RecordingAdsSdk;
//                reached through world.system<AdsService>()->sdk()
//   controls/    TouchJoystick, TouchButton; ControlsService links them to the engine's input
//   controller/  ThirdPersonController; it meets the game through ControllerHooks,
//                offered to world.system<ControllerHooksService>()

namespace croc {

class TypeRegistry;
class World;

namespace platform {
void registerTypes(TypeRegistry& registry);
void installSystems(World& world);
}  // namespace platform

}  // namespace croc
