#pragma once
// The script commands that drive the simulated ads SDK:
//   sdk interstitial|rewarded|banner ready|missing   what it has loaded, at once
//   sdk finish                                       end the ad on show (its events arrive next frame)
// and the expectations
//   expect ad showing interstitial|rewarded|none
//   expect banner shown|hidden

namespace croc {
class ScriptRunner;
}

namespace croc::platform {

void addAdsScriptCommands(ScriptRunner& runner);

}  // namespace croc::platform
