#pragma once
// Engine-only access to the building of objects: the scene reader and copies
// make objects and components without running any lifecycle event, then
// activate the finished roots in scene order.

#include "engine/scene/world.hpp"

namespace croc {

struct World::Internal {
    static SceneObject& newObject(World& w, std::string name, SceneObject* parent) {
        return w.newObject(std::move(name), parent, false);
    }
    static Component& attach(World& w, SceneObject& o, const TypeInfo& type) { return w.attach(o, type, false); }
    static void setActiveFlag(SceneObject& o, bool active) { o.active_ = active; }
    static void setEnabledFlag(Component& c, bool enabled) { c.enabled_ = enabled; }
    static void markSurvive(SceneObject& o) { o.survive_ = true; }
    static void activate(SceneObject& root) {
        root.propagateActive(root.parent_ == nullptr || root.parent_->activeInHierarchy_, false);
    }
    static void attached(Component& c) { c.attached(); }
};

}  // namespace croc
