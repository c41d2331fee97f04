#pragma once
// The hunt's prey, bystanders and touch cameras.

namespace croc {
class TypeRegistry;
}

namespace game {

// animalmov, agent_script, hiphop, enmemyonoff, LIGHT, AnotherCamera and swipe. Safe to call twice.
void registerPreyAndCameraTypes(croc::TypeRegistry& registry);

}  // namespace game
