#include "platform/platform.hpp"

#include "engine/scene/world.hpp"

namespace croc::platform {

void registerTypes(TypeRegistry&) {}

void installSystems(World&) {}

}  // namespace croc::platform
