#pragma once

namespace croc {
class TypeRegistry;
}

namespace game {

// The pause menu and the after-level navigation: Pause_quorvin and finalscene; a second
// call on the same registry does nothing.
void registerNavigationTypes(croc::TypeRegistry& registry);

}  // namespace game
