#include "engine/scene/component.hpp"

#include "engine/scene/scene_object.hpp"

namespace croc {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    bool live = enabled_ && object_ != nullptr && object_->activeInHierarchy() && !object_->pendingDestroy();
    if (live != live_) {
        live_ = live;
        liveChanged(live, false);
    }
}

void Component::liveChanged(bool, bool) {}

void Component::updateLive(bool objectActive, bool objectDeactivated) {
    if (objectActive) activated();
    // Re-read the object: activated() may have deactivated it or disabled us.
    bool live = enabled_ && object_->activeInHierarchy() && objectActive;
    if (live != live_) {
        live_ = live;
        liveChanged(live, objectDeactivated);
    }
}

}  // namespace croc
