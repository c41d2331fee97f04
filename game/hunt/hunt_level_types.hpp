#pragma once
// The hunt level's behaviours: the level manager (mange_quorvin), the intro
// camera hand-over (ParkingAnim) and the level outcome (script_handler).

namespace croc {
class TypeRegistry;
}

namespace game {

// Registers mange_quorvin, ParkingAnim and script_handler; a second call on the same registry does nothing.
void registerHuntLevelTypes(croc::TypeRegistry& registry);

}  // namespace game
