#include "game/registry.hpp"

#include "engine/scene/type_registry.hpp"

namespace game {

void registerTypes(croc::TypeRegistry&) {}

}  // namespace game
