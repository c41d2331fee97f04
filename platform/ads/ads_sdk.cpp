/*
 * Gives the ad enums their text forms and builds events from them. The name switches have no
 * default, so a compiler that warns about unhandled enum values can point out a new kind; the
 * return after each switch covers a value outside the enum.
 */
#include "platform/ads/ads_sdk.hpp"

namespace croc::platform {

std::string_view adEventName(AdEventKind kind) {
    switch (kind) {
        case AdEventKind::Opened:
            return "AdOpened";
        case AdEventKind::Closed:
            return "AdClosed";
        case AdEventKind::Error:
            return "AdError";
        case AdEventKind::RewardEarned:
            return "AdRewarded";
    }
    return "AdUnknown";
}

std::string_view adKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded";
    }
    return "unknown";
}

// Takes the name from the kind, so the two agree in every event made here. Without a second
// argument the error message stays empty.
AdEvent makeAdEvent(AdEventKind kind, std::string errorMessage) {
    return AdEvent{kind, std::string(adEventName(kind)), AdError{std::move(errorMessage)}};
}

// Builds the vertical word first and appends the horizontal one with its own leading space, so the
// default alignment reads "bottom center".
std::string describe(const BannerAlignment& alignment) {
    std::string out;
    switch (alignment.vertical) {
        case BannerVertical::Top:
            out = "top";
            break;
        case BannerVertical::Center:
            out = "center";
            break;
        case BannerVertical::Bottom:
            out = "bottom";
            break;
    }
    switch (alignment.horizontal) {
        case BannerHorizontal::Left:
            out += " left";
            break;
        case BannerHorizontal::Center:
            out += " center";
            break;
        case BannerHorizontal::Right:
            out += " right";
            break;
    }
    return out;
}

}  // namespace croc::platform
