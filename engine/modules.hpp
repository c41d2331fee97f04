#pragma once
// The engine's own modules, in the order a World takes them.

#include <vector>

#include "engine/scene/module.hpp"

namespace croc {

std::vector<Module> engineModules();

}  // namespace croc
