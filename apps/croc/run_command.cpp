#include <fmt/format.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "apps/croc/commands.hpp"
#include "apps/croc/demo_session.hpp"
#include "apps/croc/game_world.hpp"
#include "apps/croc/script_setup.hpp"
#include "engine/core/errors.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/script/script_runner.hpp"

namespace croc::app {

namespace {

std::unique_ptr<SettingsStore> openSettings(const RunOptions& o) {
    if (o.fresh) return std::make_unique<SettingsStore>();
    return std::make_unique<SettingsStore>(o.settings.empty() ? defaultSettingsPath()
                                                              : std::filesystem::path(o.settings));
}

// The demo ends on what the store now holds, so a player sees the progress it made.
std::string progressLine(const SettingsStore& settings) {
    std::string line = "progress stored:";
    bool first = true;
    for (const auto& [key, value] : settings.entries()) {
        line += (first ? " " : ", ") + key + " " + std::to_string(value);
        first = false;
    }
    return first ? line + " nothing" : line;
}

}  // namespace

int runCommand(const RunOptions& o) {
    std::shared_ptr<SceneLibrary> scenes;
    try {
        scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(o.scenes));
    } catch (const DataError& e) {
        std::cerr << "croc run: " << e.what() << "\n";
        return 2;
    }
    std::string script = demoSession();
    if (!o.script.empty()) {
        std::ifstream in(o.script);
        if (!in) {
            std::cerr << "croc run: cannot read the script " << o.script << "\n";
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        script = text.str();
    }

    WorldOptions options;
    options.frameTime = o.dt;
    options.seed = o.seed;
    options.settings = openSettings(o);
    options.scenes = scenes;
    options.echo = stdout;
    auto world = makeGameWorld(std::move(options));
    // Problems found while opening the settings file come before the first frame.
    for (auto& report : world->settings().takeReports()) world->log().engine(std::move(report));
    if (!world->loadSceneNow(o.start.empty() ? "0" : o.start)) return 2;

    ScriptRunner runner(*world, stdout);
    addPlatformCommands(runner);
    ScriptRunner::Result result = runner.runText(script);
    if (o.script.empty()) std::cout << progressLine(world->settings()) << std::endl;
    if (!world->settings().flush()) std::cerr << "croc run: the settings could not be written\n";
    return result.ok() ? 0 : 1;
}

}  // namespace croc::app
