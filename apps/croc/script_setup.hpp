#pragma once
// Adds the script commands that drive the platform stand-ins (`sdk ...`).

namespace croc {
class ScriptRunner;
}

namespace croc::app {

void addPlatformCommands(ScriptRunner& runner);

}  // namespace croc::app
