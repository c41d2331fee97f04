#include "engine/scene/component.hpp"

#include "engine/scene/behaviour.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"

namespace croc {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    bool live = enabled_ && object_ != nullptr && object_->activeInHierarchy() && !object_->pendingDestroy();
    if (live != live_) {
        setLive(live);
        liveChanged(live, false);
    }
}

void Component::liveChanged(bool, bool) {}

void Component::setLive(bool live) {
    live_ = live;
    // Only a behaviour on an object is in a world's hook lists.
    if (type_->isBehaviour && object_ != nullptr) object_->world().markLive(static_cast<Behaviour&>(*this));
}

void Component::updateLive(bool objectActive, bool objectDeactivated) {
    if (objectActive) activated();
    // Re-read the object: activated() may have deactivated it or disabled us.
    bool live = enabled_ && object_->activeInHierarchy() && objectActive;
    if (live != live_) {
        setLive(live);
        liveChanged(live, objectDeactivated);
    }
}

}  // namespace croc
