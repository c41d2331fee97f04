#pragma once
// The loading screens and the small interface behaviours: loading bars and
// fills, the menu slider, pressed pictures, colour changes, blinking, the
// panel chain, the outcome picture, leaving the loading scene, full screen.

namespace croc {
class TypeRegistry;
}

namespace game {

// Registers the fourteen behaviours; a second call on the same registry does nothing.
void registerInterfaceTypes(croc::TypeRegistry& registry);

}  // namespace game
