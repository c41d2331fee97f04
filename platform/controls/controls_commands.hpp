#pragma once
// The script commands of the touch controls:
//   sprint on|off                                    hold / release the sprint button, as its key does
//   expect sprint held|released|enabled|disabled     the sprint button's press and its press binding

namespace croc {
class ScriptRunner;
}

namespace croc::platform {

void addControlsScriptCommands(ScriptRunner& runner);

}  // namespace croc::platform
