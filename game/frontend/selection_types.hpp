#pragma once
// The behaviours of the environment, crocodile and level selection.

namespace croc {
class TypeRegistry;
}

namespace game {

void registerSelectionTypes(croc::TypeRegistry& registry);

}  // namespace game
