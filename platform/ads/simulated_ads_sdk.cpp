/*
 * Runs a small loading and showing state for each kind of ad, moved on by the time given to
 * update(). Showing, dismissing and finishing change that state at once but put their events into
 * queue_. An update completes the loads that are due, reveals a waiting banner and then hands the
 * queue to the callbacks. queueMutex_ covers queue_ alone; slots, flags and callbacks have no lock
 * and belong to the thread that calls update().
 */
#include "platform/ads/simulated_ads_sdk.hpp"

#include <exception>

namespace croc::platform {

void SimulatedAdsSdk::setInitializationCallback(InitializationCallback callback) {
    onInitialization_ = std::move(callback);
}
void SimulatedAdsSdk::setBannerCallback(AdEventCallback callback) {
    onEvent_[static_cast<int>(AdKind::Banner)] = std::move(callback);
}
void SimulatedAdsSdk::setInterstitialCallback(AdEventCallback callback) {
    onEvent_[static_cast<int>(AdKind::Interstitial)] = std::move(callback);
}
void SimulatedAdsSdk::setRewardedVideoCallback(AdEventCallback callback) {
    onEvent_[static_cast<int>(AdKind::RewardedVideo)] = std::move(callback);
}

void SimulatedAdsSdk::initialize() {
    // A second initialise reports success again and leaves the loads as they are.
    if (!initialized_) {
        initialized_ = true;
        // A slot filled by setAvailable() before initialisation keeps its ad and needs no load.
        for (Slot& s : slots_)
            if (!s.loaded) startLoad(s);
    }
    reportInitialization(true);
}

void SimulatedAdsSdk::startLoad(Slot& s) {
    // With now_ at 10 and a delay of 2 the slot is due at 12. A later setLoadDelay() does not move
    // a load already under way.
    s.loadAt = s.missing || !initialized_ ? -1 : now_ + loadDelay_;
}

void SimulatedAdsSdk::showBanner(const BannerAlignment& alignment) {
    bannerRequested_ = true;
    bannerAlignment_ = alignment;
    revealBanner();
}

void SimulatedAdsSdk::revealBanner() {
    // Reached from showBanner(), setAvailable() and update(), whichever completes the conditions
    // last. The bannerShown_ test keeps a visible banner from posting Opened again, so a repeated
    // showBanner() just changes the alignment.
    if (bannerShown_ || !bannerRequested_ || !slot(AdKind::Banner).loaded) return;
    bannerShown_ = true;
    post(AdKind::Banner, AdEventKind::Opened);
}

void SimulatedAdsSdk::dismissBanner() {
    bannerRequested_ = false;
    // A banner that never appeared posted no Opened, so it gets no Closed; its request is still
    // cancelled above.
    if (!bannerShown_) return;
    bannerShown_ = false;
    post(AdKind::Banner, AdEventKind::Closed);
}

void SimulatedAdsSdk::showFullScreen(AdKind kind) {
    Slot& s = slot(kind);
    if (!initialized_) return post(kind, AdEventKind::Error, "the SDK is not initialised");
    if (onShow_ != nullptr) return post(kind, AdEventKind::Error, "another ad is on show");
    if (!s.loaded)
        return post(kind, AdEventKind::Error, std::string("no ") + std::string(adKindName(kind)) + " loaded");
    // The slot empties when the ad opens, not when it closes, so the loaded checks answer false
    // during the show. onShow_ can point into slots_ because that array is a fixed member.
    s.loaded = false;
    onShow_ = &s;
    post(kind, AdEventKind::Opened);
}

bool SimulatedAdsSdk::finish() {
    if (onShow_ == nullptr) return false;
    Slot& s = *onShow_;
    onShow_ = nullptr;
    post(s.kind, AdEventKind::Closed);
    if (s.kind == AdKind::RewardedVideo) post(s.kind, AdEventKind::RewardEarned);
    // Counts from now_, the time of the latest update, not from the moment finish() was called.
    startLoad(s);
    return true;
}

void SimulatedAdsSdk::setAvailable(AdKind kind, bool ready) {
    Slot& s = slot(kind);
    s.missing = !ready;
    s.loaded = ready;
    // Cancels a load under way: a ready slot no longer needs it, and a missing one must not be
    // filled by it.
    s.loadAt = -1;
    if (kind == AdKind::Banner) revealBanner();
}

void SimulatedAdsSdk::update(double now) {
    now_ = now;
    for (Slot& s : slots_) {
        if (s.loadAt < 0 || now < s.loadAt) continue;
        s.loadAt = -1;
        s.loaded = true;
    }
    // Comes before deliver(), so the Opened event of a banner that has just loaded goes out in
    // this same update.
    revealBanner();
    deliver();
}

void SimulatedAdsSdk::post(AdKind kind, AdEventKind event, std::string message) {
    report(kind, makeAdEvent(event, std::move(message)));
}

void SimulatedAdsSdk::report(AdKind kind, AdEvent event) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(Pending{false, false, kind, std::move(event)});
}

void SimulatedAdsSdk::reportInitialization(bool success, AdError error) {
    std::lock_guard lock(queueMutex_);
    Pending p;
    p.initialization = true;
    p.success = success;
    p.event.error = std::move(error);
    queue_.push_back(std::move(p));
}

std::size_t SimulatedAdsSdk::pendingEvents() const {
    std::lock_guard lock(queueMutex_);
    return queue_.size();
}

template <class F>
void SimulatedAdsSdk::guarded(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        // Without a handler the exception is dropped and delivery goes on.
        if (faultHandler_) faultHandler_(e.what());
    }
}

// Events posted while these are delivered (a callback that shows another ad)
// wait for the next update, so a callback never runs inside another. Each
// callback is copied before it runs: it may register its own replacement.
void SimulatedAdsSdk::deliver() {
    {
        // The lock is held for the swap alone. A callback may post events itself, and locking the
        // same std::mutex again from this thread would be undefined.
        std::lock_guard lock(queueMutex_);
        if (queue_.empty()) return;
        delivering_.swap(queue_);
    }
    for (const Pending& p : delivering_) {
        if (p.initialization) {
            if (InitializationCallback callback = onInitialization_)
                guarded([&] { callback(p.success, p.event.error); });
        } else if (AdEventCallback callback = onEvent_[static_cast<int>(p.kind)]) {
            guarded([&] { callback(p.event); });
        }
    }
    delivering_.clear();
}

}  // namespace croc::platform
