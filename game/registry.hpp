#pragma once
// The one list of every behaviour type of the game.

namespace croc {
class TypeRegistry;
}

namespace game {

void registerTypes(croc::TypeRegistry& registry);

}  // namespace game
