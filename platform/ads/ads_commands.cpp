/*
 * Adds one command and two expectations to a script runner, each as a lambda that receives the
 * words after its fixed opening ones. Each run looks the simulated SDK up again through the World,
 * so a swap of SDKs between two script lines is noticed. A wrong word or an SDK of another kind
 * throws ScriptError, while an unmet expectation returns what was found instead; an empty result
 * means it was met.
 */
#include "platform/ads/ads_commands.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"

namespace croc::platform {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

SimulatedAdsSdk& simulatedSdk(ScriptRunner& r) {
    auto* ads = r.world().system<AdsService>();
    // Two cases end here: the World has no AdsService, or setSdk has put in another SDK, which
    // leaves simulated() null. The reference returned below lasts until the SDK is next replaced.
    if (ads == nullptr || ads->simulated() == nullptr)
        throw ScriptError("the ads SDK is not the simulated one");
    return *ads->simulated();
}

// Matches whole words exactly. Note that "rewarded" stands for RewardedVideo.
AdKind adKind(const std::string& word) {
    if (word == "interstitial") return AdKind::Interstitial;
    if (word == "rewarded") return AdKind::RewardedVideo;
    if (word == "banner") return AdKind::Banner;
    throw ScriptError(fmt::format("'{}' is not interstitial, rewarded or banner", word));
}

}  // namespace

void addAdsScriptCommands(ScriptRunner& runner) {
    runner.section("ads SDK stand-in (platform/ads)");
    runner.addCommand(
        "sdk interstitial|rewarded|banner ready|missing | sdk finish",
        "what the simulated ads SDK has loaded, at once; or end the ad on show (its events arrive "
        "next frame)",
        [](ScriptRunner& r, const Args& a) {
            // A minimum, checked before a[0] is read: "finish" stands alone, and the other forms
            // ask for their second word further down.
            r.require(a, 1);
            SimulatedAdsSdk& sdk = simulatedSdk(r);
            if (a[0] == "finish") {
                if (!sdk.finish()) throw ScriptError("no ad is on show");
                return;
            }
            r.require(a, 2);
            // For example, "sdk rewarded ready" makes the rewarded video available, and "sdk
            // rewarded missing" takes it away.
            sdk.setAvailable(adKind(a[0]), ScriptRunner::either(a[1], "ready", "missing"));
        });
    runner.addExpectation(
        "expect ad showing interstitial|rewarded|none", "the full-screen ad on show",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 2);
            if (a[0] != "showing") throw ScriptError("usage: expect ad showing interstitial|rewarded|none");
            // Checked before the comparison, so that a mistyped word is reported as a script error
            // and not as an ad that failed to show.
            if (a[1] != "interstitial" && a[1] != "rewarded" && a[1] != "none")
                throw ScriptError(fmt::format("'{}' is not interstitial, rewarded or none", a[1]));
            SimulatedAdsSdk& sdk = simulatedSdk(r);
            // Banners are left out: with just a banner on screen the answer is "none".
            std::string found = sdk.showing(AdKind::Interstitial)    ? "interstitial"
                                : sdk.showing(AdKind::RewardedVideo) ? "rewarded"
                                                                     : "none";
            // Expecting "rewarded" while nothing is on show returns "none" as the value found.
            return found == a[1] ? Found{} : found;
        });
    runner.addExpectation("expect banner shown|hidden", "the banner is on show, or not",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 1);
                              bool shown = simulatedSdk(r).bannerShown();
                              bool want = ScriptRunner::either(a[0], "shown", "hidden");
                              // On a mismatch the actual state is returned: expecting "shown" with
                              // no banner up gives "hidden".
                              return shown == want ? Found{} : (shown ? "shown" : "hidden");
                          });
}

}  // namespace croc::platform
