#pragma once
// The player crocodile's behaviours: thirdpe and crocanicontrol.

namespace croc {
class TypeRegistry;
}

namespace game {

// Registers thirdpe and crocanicontrol; a second call on the same registry does nothing.
void registerCrocodileTypes(croc::TypeRegistry& registry);

}  // namespace game
