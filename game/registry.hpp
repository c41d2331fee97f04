#pragma once
// The game's behaviour types, registered from the one table in registry.cpp.

namespace croc {
class TypeRegistry;
}

namespace croc::game {

void registerTypes(croc::TypeRegistry& registry);

}  // namespace croc::game
