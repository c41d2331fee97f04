/*
 * Writes the calls of the ads interface down as lines of text in calls_ and does no ad work: no
 * show, dismiss or initialise triggers an event by itself. Registered callbacks are stored, the ad
 * ones in onEvent_ under the number of their AdKind, and they run when a test calls fire() or
 * fireInitialization(). Beside the log, bannerShown_ follows the latest show or dismiss, and the
 * loaded checks return public flags that none of the methods here change.
 */
#include "platform/ads/recording_ads_sdk.hpp"

#include <algorithm>

namespace croc::platform {

namespace {
// Returns a std::string, not a char pointer, so that a literal + flag(v) joins text.
std::string flag(bool v) {
    return v ? "true" : "false";
}
}  // namespace

void RecordingAdsSdk::setUserConsent(bool consent) {
    calls_.push_back("setUserConsent(" + flag(consent) + ")");
}
void RecordingAdsSdk::setAgeRestrictedUser(bool underAgeOfConsent) {
    calls_.push_back("setAgeRestrictedUser(" + flag(underAgeOfConsent) + ")");
}
void RecordingAdsSdk::setDoNotSell(bool doNotSell) {
    calls_.push_back("setDoNotSell(" + flag(doNotSell) + ")");
}

void RecordingAdsSdk::setInitializationCallback(InitializationCallback callback) {
    calls_.emplace_back("setInitializationCallback");
    onInitialization_ = std::move(callback);
}
void RecordingAdsSdk::setBannerCallback(AdEventCallback callback) {
    calls_.emplace_back("setBannerCallback");
    onEvent_[static_cast<int>(AdKind::Banner)] = std::move(callback);
}
void RecordingAdsSdk::setInterstitialCallback(AdEventCallback callback) {
    calls_.emplace_back("setInterstitialCallback");
    onEvent_[static_cast<int>(AdKind::Interstitial)] = std::move(callback);
}
void RecordingAdsSdk::setRewardedVideoCallback(AdEventCallback callback) {
    calls_.emplace_back("setRewardedVideoCallback");
    onEvent_[static_cast<int>(AdKind::RewardedVideo)] = std::move(callback);
}

void RecordingAdsSdk::setBuildConfiguration(const AdsBuildConfiguration& configuration) {
    calls_.push_back("setBuildConfiguration(adaptiveBanner=" + flag(configuration.adaptiveBanner) + ")");
}
void RecordingAdsSdk::initialize() {
    calls_.emplace_back("initialize");
}

void RecordingAdsSdk::showBanner(const BannerAlignment& alignment) {
    calls_.push_back("showBanner(" + describe(alignment) + ")");
    bannerShown_ = true;
}
void RecordingAdsSdk::dismissBanner() {
    calls_.emplace_back("dismissBanner");
    bannerShown_ = false;
}

bool RecordingAdsSdk::isInterstitialLoaded() const {
    calls_.emplace_back("isInterstitialLoaded");
    return interstitialLoaded;
}
void RecordingAdsSdk::showInterstitial() {
    // Leaves interstitialLoaded alone: a test that wants the ad used up has to clear the flag
    // itself.
    calls_.emplace_back("showInterstitial");
}
bool RecordingAdsSdk::isRewardedVideoLoaded() const {
    calls_.emplace_back("isRewardedVideoLoaded");
    return rewardedVideoLoaded;
}
void RecordingAdsSdk::showRewardedVideo() {
    calls_.emplace_back("showRewardedVideo");
}

std::size_t RecordingAdsSdk::count(const std::string& call) const {
    // Compares whole lines, arguments included: after setUserConsent(true), "setUserConsent"
    // counts 0 and "setUserConsent(true)" counts 1.
    return static_cast<std::size_t>(std::count(calls_.begin(), calls_.end(), call));
}

bool RecordingAdsSdk::fireInitialization(bool success, const AdError& error) {
    if (!onInitialization_) return false;
    InitializationCallback callback = onInitialization_;
    callback(success, error);
    return true;
}

bool RecordingAdsSdk::fire(AdKind kind, const AdEvent& event) {
    // Runs a copy, since the callback may register its own replacement, which would otherwise
    // overwrite the function while it is running.
    AdEventCallback callback = onEvent_[static_cast<int>(kind)];
    if (!callback) return false;
    callback(event);
    return true;
}

}  // namespace croc::platform
