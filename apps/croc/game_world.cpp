#include "apps/croc/game_world.hpp"

#include "apps/croc/demo_behaviours.hpp"
#include "engine/modules.hpp"
#include "game/registry.hpp"
#include "platform/platform.hpp"

namespace croc::app {

WorldOptions withGame(WorldOptions options) {
    std::vector<Module> modules = engineModules();
    for (auto& m : options.modules) modules.push_back(std::move(m));
    modules.push_back(platform::module());
    modules.push_back(game::module());
    modules.push_back(typesModule(&registerDemoTypes, "demo"));
    options.modules = std::move(modules);
    return options;
}

std::unique_ptr<World> makeGameWorld(WorldOptions options) {
    return std::make_unique<World>(withGame(std::move(options)));
}

}  // namespace croc::app
