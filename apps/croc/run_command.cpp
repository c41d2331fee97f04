/*
 * Plays a script, or the demo session when none is named, in a World without a window.
 * startSession supplies the World and the script text, ScriptRunner plays it, and the settings are
 * flushed at the end. The exit code follows the script's result alone; a failed flush is only
 * reported on stderr.
 */
#include <fmt/format.h>

#include <algorithm>
#include <iostream>

#include "apps/croc/commands.hpp"
#include "apps/croc/demo_session.hpp"
#include "apps/croc/game_world.hpp"
#include "apps/croc/vocabulary.hpp"
#include "engine/script/script_runner.hpp"

namespace croc::app {

namespace {

// The demo ends on what the store now holds, so a player sees the progress it made.
std::string progressLine(const SettingsStore& settings) {
    std::string line = "progress stored:";
    bool first = true;
    for (const auto& [key, value] : settings.entries()) {
        // Gives a line such as "progress stored: env 1, L1Star 3".
        line += (first ? " " : ", ") + key + " " + std::to_string(value);
        first = false;
    }
    return first ? line + " nothing" : line;
}

}  // namespace

int runCommand(const RunOptions& o) {
    if (o.listCommands) {
        std::cout << vocabularyText();
        return 0;
    }
    Session session;
    // A run without --seed uses 1, so the random source starts the same way each time.
    if (int code = startSession(o, o.seed.value_or(1), "run", session); code != 0) return code;
    World& world = *session.world;
    ScriptRunner runner(world, stdout);
    // Must come before runText, so that a script using a window command meets its refusal.
    addWindowOnlyCommands(runner);
    ScriptRunner::Result result = runner.runText(o.script.empty() ? demoSession() : session.script);
    if (o.script.empty()) std::cout << progressLine(world.settings()) << std::endl;
    if (!world.settings().flush()) std::cerr << "croc run: the settings could not be written\n";
    return result.ok() ? 0 : 1;
}

}  // namespace croc::app
