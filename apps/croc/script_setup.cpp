/*
 * Gives scripts control over the simulated ads SDK and the sprint button, and lets them check the
 * state of both. The small helpers find the service or translate a word, and throw ScriptError
 * when they cannot, so the handlers need no checks of their own for that. An expectation returns
 * nothing when it is met and otherwise the state it found, while a malformed line throws. Services
 * are looked up through the runner's world on each call and never kept between commands.
 */
#include "apps/croc/script_setup.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "platform/controls/controls_service.hpp"
#include "platform/controls/touch_button.hpp"

namespace croc::app {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;
using platform::AdKind;


// Throws both when the world has no ads service and when its SDK is not simulated, so the returned
// reference can be used directly.
platform::SimulatedAdsSdk& simulatedSdk(ScriptRunner& r) {
    auto* ads = r.world().system<platform::AdsService>();
    if (ads == nullptr || ads->simulated() == nullptr)
        throw ScriptError("the ads SDK is not the simulated one");
    return *ads->simulated();
}

// Translates a script word into the SDK's kind; an unknown word throws and does not fall back to a
// default.
AdKind adKind(const std::string& word) {
    if (word == "interstitial") return AdKind::Interstitial;
    if (word == "rewarded") return AdKind::RewardedVideo;
    if (word == "banner") return AdKind::Banner;
    throw ScriptError(fmt::format("'{}' is not interstitial, rewarded or banner", word));
}

platform::TouchButton& sprintButton(ScriptRunner& r) {
    auto* controls = r.world().system<platform::ControlsService>();
    // A missing service and a missing button both end as null here and share one error.
    platform::TouchButton* button = controls != nullptr ? controls->button("sprint") : nullptr;
    if (button == nullptr) throw ScriptError("no live touch button with control \"sprint\"");
    return *button;
}

// Any third word throws, so a typing error is not taken for the off state. With "ready" and
// "missing" as the pair, "missing" gives false and "mising" throws.
bool onOff(const std::string& word, const char* on, const char* off) {
    if (word == on) return true;
    if (word == off) return false;
    throw ScriptError(fmt::format("'{}' is not {} or {}", word, on, off));
}

void addSdkCommands(ScriptRunner& runner) {
    runner.addCommand("sdk", [](ScriptRunner& r, const Args& a) {
        // Two forms share this command. One word is enough for "finish"; the longer form is
        // checked again below, before a[1] is read.
        ScriptRunner::require(a, 1, "sdk interstitial|rewarded|banner ready|missing | sdk finish");
        platform::SimulatedAdsSdk& sdk = simulatedSdk(r);
        if (a[0] == "finish") {
            // With no ad on show the script fails at this line instead of carrying on as if one
            // had ended.
            if (!sdk.finish()) throw ScriptError("no ad is on show");
            return;
        }
        ScriptRunner::require(a, 2, "sdk interstitial|rewarded|banner ready|missing");
        sdk.setAvailable(adKind(a[0]), onOff(a[1], "ready", "missing"));
    });
    runner.addExpectation("ad", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect ad showing interstitial|rewarded|none");
        if (a[0] != "showing") throw ScriptError("usage: expect ad showing interstitial|rewarded|none");
        // The word is checked before the comparison, so a misspelt one is a usage error and not a
        // mismatch. adKind does not fit here: "none" is allowed and "banner" has its own
        // expectation.
        if (a[1] != "interstitial" && a[1] != "rewarded" && a[1] != "none")
            throw ScriptError(fmt::format("'{}' is not interstitial, rewarded or none", a[1]));
        platform::SimulatedAdsSdk& sdk = simulatedSdk(r);
        // The interstitial is asked about first, so it is the one named if both were showing.
        std::string found = sdk.showing(AdKind::Interstitial)    ? "interstitial"
                            : sdk.showing(AdKind::RewardedVideo) ? "rewarded"
                                                                 : "none";
        return found == a[1] ? Found{} : found;
    });
    runner.addExpectation("banner", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 1, "expect banner shown|hidden");
        bool shown = simulatedSdk(r).bannerShown();
        // When the script expects "hidden" and the banner is up, true differs from false and
        // "shown" comes back as what was found.
        return shown == onOff(a[0], "shown", "hidden") ? Found{} : (shown ? "shown" : "hidden");
    });
}

void addSprintCommands(ScriptRunner& runner) {
    runner.addCommand("sprint", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 1, "sprint on|off");
        platform::TouchButton& button = sprintButton(r);
        // A refused press is what a player would meet too; `expect sprint` tells it.
        if (onOff(a[0], "on", "off")) {
            button.press();
        } else {
            button.release();
        }
    });
    runner.addExpectation("sprint", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 1, "expect sprint held|released|enabled|disabled");
        platform::TouchButton& button = sprintButton(r);
        // The first two words ask about the press and the other two about its binding, which are
        // separate states of one button. A word outside all four reaches onOff below and throws
        // there.
        if (a[0] == "held" || a[0] == "released") {
            bool held = button.held();
            // Expecting "released" while the button is held compares true with false, so the
            // result is "held".
            return held == (a[0] == "held") ? Found{} : (held ? "held" : "released");
        }
        bool enabled = button.pressBindingEnabled();
        return enabled == onOff(a[0], "enabled", "disabled") ? Found{} : (enabled ? "enabled" : "disabled");
    });
}

}  // namespace

// The calls run in the order the entries are to be listed, since vocabularyText keeps registration
// order.
void addPlatformCommands(ScriptRunner& runner) {
    addSdkCommands(runner);
    addSprintCommands(runner);
}

}  // namespace croc::app
