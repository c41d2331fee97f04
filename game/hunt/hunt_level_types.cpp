/*
 * Binds the three hunt level behaviours to the type names under which the registry knows them,
 * through one call for start-up code.
 */
#include "game/hunt/hunt_level_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/parking_anim.hpp"
#include "game/hunt/script_handler.hpp"

namespace game {

void registerHuntLevelTypes(croc::TypeRegistry& registry) {
    registry.add<mange_quorvin>("mange_quorvin");
    registry.add<ParkingAnim>("ParkingAnim");
    registry.add<script_handler>("script_handler");
}

}  // namespace game
