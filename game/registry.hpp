#pragma once
// The game as a module for a World: its behaviour types, registered from the one
// table in registry.cpp. It has no systems of its own.

#include "engine/scene/module.hpp"

namespace croc::game {

void registerTypes(TypeRegistry& registry);
Module module();

}  // namespace croc::game
