/*
 * Binds the two crocodile behaviours to the type names under which the registry knows them.
 */
#include "game/hunt/crocodile_types.hpp"

#include "engine/scene/type_registry.hpp"
#include "game/hunt/crocanicontrol.hpp"
#include "game/hunt/thirdpe.hpp"

namespace game {

void registerCrocodileTypes(croc::TypeRegistry& registry) {
    registry.add<thirdpe>("thirdpe");
    registry.add<crocanicontrol>("crocanicontrol");
}

}  // namespace game
