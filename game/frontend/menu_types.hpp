#pragma once
// The splash, the main menu, its music and the colour shop.

namespace croc {
class TypeRegistry;
}

namespace game {

// Safe to call twice.
void registerMenuTypes(croc::TypeRegistry& registry);

}  // namespace game
