#include "apps/croc/script_setup.hpp"

#include "engine/script/script_runner.hpp"

namespace croc::app {

void addPlatformCommands(ScriptRunner& runner) {
    runner.addCommand("sdk", [](ScriptRunner&, const ScriptRunner::Args&) {
        throw ScriptError("sdk: the simulated ads SDK is not available yet");
    });
}

}  // namespace croc::app
