#pragma once
// The whole script language as `croc run --commands` prints it: the runner's
// built-in commands, every module's (engine and platform), and the window's.

#include <string>

namespace croc {
class ScriptRunner;
}

namespace croc::app {

// Registers the window's commands as refusals naming where they work, so a
// headless script that uses one fails with that line (no window in the build: nothing).
void addWindowOnlyCommands(ScriptRunner& runner);

// Every command and expectation with one line of help, grouped by who brings them.
std::string vocabularyText();

}  // namespace croc::app
