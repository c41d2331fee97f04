#pragma once
// The advertising SDK as the game sees it: exactly the calls the game makes.
// Callbacks run on the game's main thread, at the start of a frame; an SDK
// behind this interface may produce its events on any thread of its own.

#include <functional>
#include <string>
#include <string_view>

namespace croc::platform {

enum class AdKind { Banner, Interstitial, RewardedVideo };

enum class AdEventKind {
    Opened,        // the ad is on screen
    Closed,        // the ad has left the screen
    Error,         // a request failed; see the error's message
    RewardEarned,  // rewarded videos only: the player has earned the reward
};

// Comes with every event; the message is empty unless something went wrong.
struct AdError {
    std::string message;
};

struct AdEvent {
    AdEventKind kind = AdEventKind::Opened;
    std::string name;  // the SDK's name for the event ("AdOpened", ...)
    AdError error;
};

// The SDK's names of the event kinds.
std::string_view adEventName(AdEventKind kind);
std::string_view adKindName(AdKind kind);  // "banner", "interstitial", "rewarded"
AdEvent makeAdEvent(AdEventKind kind, std::string errorMessage = {});

enum class BannerVertical { Top, Center, Bottom };
enum class BannerHorizontal { Left, Center, Right };

struct BannerAlignment {
    BannerVertical vertical = BannerVertical::Bottom;
    BannerHorizontal horizontal = BannerHorizontal::Center;
    friend bool operator==(const BannerAlignment&, const BannerAlignment&) = default;
};
std::string describe(const BannerAlignment& alignment);  // "top center"

struct AdsBuildConfiguration {
    bool adaptiveBanner = true;
};

using InitializationCallback = std::function<void(bool success, const AdError& error)>;
using AdEventCallback = std::function<void(const AdEvent& event)>;

class AdsSdk {
  public:
    virtual ~AdsSdk() = default;

    // Privacy, before initialisation.
    virtual void setUserConsent(bool consent) = 0;
    virtual void setAgeRestrictedUser(bool underAgeOfConsent) = 0;
    virtual void setDoNotSell(bool doNotSell) = 0;

    // One callback of each kind; a registration replaces the earlier one.
    virtual void setInitializationCallback(InitializationCallback callback) = 0;
    virtual void setBannerCallback(AdEventCallback callback) = 0;
    virtual void setInterstitialCallback(AdEventCallback callback) = 0;
    virtual void setRewardedVideoCallback(AdEventCallback callback) = 0;

    virtual void setBuildConfiguration(const AdsBuildConfiguration& configuration) = 0;
    // Ads become available to the loaded checks later; nothing waits for it.
    virtual void initialize() = 0;

    // The banner stays on screen (once it has loaded) until dismissed.
    virtual void showBanner(const BannerAlignment& alignment) = 0;
    virtual void dismissBanner() = 0;

    virtual bool isInterstitialLoaded() const = 0;
    virtual void showInterstitial() = 0;
    virtual bool isRewardedVideoLoaded() const = 0;
    virtual void showRewardedVideo() = 0;
};

}  // namespace croc::platform
