#include "apps/croc/game_world.hpp"

#include "apps/croc/demo_behaviours.hpp"
#include "game/registry.hpp"
#include "platform/platform.hpp"

namespace croc::app {

WorldOptions withGame(WorldOptions options) {
    options.types.emplace_back(&platform::registerTypes);
    options.types.emplace_back(&game::registerTypes);
    options.types.emplace_back(&registerDemoTypes);
    options.systems.emplace_back(&platform::installSystems);
    return options;
}

std::unique_ptr<World> makeGameWorld(WorldOptions options) {
    return std::make_unique<World>(withGame(std::move(options)));
}

}  // namespace croc::app
