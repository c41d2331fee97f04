#include "game/hunt/navigation_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/hunt/finalscene.hpp"
#include "game/hunt/pause_quorvin.hpp"

namespace game {

// Safe to call twice: a registry that already has them is left alone.
void registerNavigationTypes(croc::TypeRegistry& registry) {
    registry.add<Pause_quorvin>("Pause_quorvin");
    registry.add<finalscene>("finalscene");
}

}  // namespace game
