/*
 * Assembles the module list a game World is built from and carries out the start that the session
 * commands share. The list grows in layers: withPlatform wraps the caller's modules between the
 * engine's and the platform's, and withGame appends the game's and the demo's. startSession checks
 * its inputs first, then builds the World, and loads a scene last.
 */
#include "apps/croc/game_world.hpp"

#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/croc/commands.hpp"
#include "apps/croc/demo_behaviours.hpp"
#include "engine/core/errors.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/modules.hpp"
#include "game/registry.hpp"
#include "platform/platform.hpp"

namespace croc::app {

namespace {

std::unique_ptr<SettingsStore> openSettings(const SessionOptions& o) {
    // Fresh wins over a settings path, and no path is handed to the store.
    if (o.fresh) return std::make_unique<SettingsStore>();
    return std::make_unique<SettingsStore>(o.settings.empty() ? defaultSettingsPath()
                                                              : std::filesystem::path(o.settings));
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    // An empty file still counts as read and gives empty text; when the file cannot be opened,
    // text is left as it was.
    text = s.str();
    return true;
}

}  // namespace

WorldOptions withPlatform(WorldOptions options) {
    std::vector<Module> modules = engineModules();
    for (auto& m : options.modules)
        modules.push_back(std::move(m));
    // The caller's modules were moved out above, so options.modules must be replaced with the new
    // list before it is returned.
    modules.push_back(platform::module());
    options.modules = std::move(modules);
    return options;
}

WorldOptions withGame(WorldOptions options) {
    // This already applies withPlatform, so a caller that did so too would add the engine and
    // platform modules twice.
    options = withPlatform(std::move(options));
    options.modules.push_back(game::module());
    options.modules.push_back(typesModule(&registerDemoTypes, "demo"));
    return options;
}

std::unique_ptr<World> makeGameWorld(WorldOptions options) {
    return std::make_unique<World>(withGame(std::move(options)));
}

// The seed is a separate argument because the default for a missing o.seed is the caller's choice.
int startSession(const SessionOptions& o, std::uint64_t seed, const char* command, Session& session,
                 const std::function<int(World&)>& beforeFirstScene) {
    std::shared_ptr<SceneLibrary> scenes;
    try {
        scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(o.scenes));
    } catch (const DataError& e) {
        std::cerr << "croc " << command << ": " << e.what() << "\n";
        return 2;
    }
    if (!o.script.empty() && !readFile(o.script, session.script)) {
        std::cerr << "croc " << command << ": cannot read the script " << o.script << "\n";
        return 2;
    }
    WorldOptions options;
    options.frameTime = o.dt;
    options.seed = seed;
    options.settings = openSettings(o);
    options.scenes = scenes;
    options.echo = stdout;
    // The World is stored in session before the hook and the scene load, so it is there even when
    // either of them fails.
    session.world = makeGameWorld(std::move(options));
    World& world = *session.world;
    // Problems found while opening the settings file come before the first frame.
    for (auto& report : world.settings().takeReports())
        world.log().engine(std::move(report));
    if (beforeFirstScene) {
        if (int code = beforeFirstScene(world); code != 0) return code;
    }
    // Without a start scene the text "0" is passed, the build index of the first scene.
    if (!world.loadSceneNow(o.start.empty() ? "0" : o.start)) return 2;
    return 0;
}

}  // namespace croc::app
