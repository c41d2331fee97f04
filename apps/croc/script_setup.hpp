#pragma once
// Adds the script commands that drive the platform stand-ins:
//   sdk interstitial|rewarded|banner ready|missing   what the simulated ads SDK has loaded, at once
//   sdk finish                                       end the ad on show (its events arrive next frame)
//   sprint on|off                                    hold / release the sprint button
// and the expectations
//   expect ad showing interstitial|rewarded|none
//   expect banner shown|hidden
//   expect sprint held|released|enabled|disabled     the sprint button's press and its press binding

namespace croc {
class ScriptRunner;
}

namespace croc::app {

void addPlatformCommands(ScriptRunner& runner);

}  // namespace croc::app
