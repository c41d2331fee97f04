/*
 * Keeps an object's place in the scene tree and its effective active state in step. An object is
 * active in the hierarchy only if its own flag and its parent's effective state are both on.
 * Switching the flag or moving the object recomputes that from the parent's state and passes
 * changes down through components, then children. Tags are stored as ids that the World translates
 * and indexes.
 */
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"

namespace croc {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {
    attachHandle(world.handles_);
}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

const std::string& SceneObject::tag() const {
    return world_->tagName(tagId_);
}

void SceneObject::setTag(std::string_view tag) {
    std::uint32_t id = world_->tagId(tag);
    if (id == tagId_) return;
    // Unindexed while tagId_ still holds the old id, then indexed again under the new one.
    world_->indexTag(*this, false);
    tagId_ = id;
    world_->indexTag(*this, true);
}

void SceneObject::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // An object awaiting destruction records the flag but sends no more activation events.
    if (pendingDestroy_) return;
    bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    propagateActive(parentActive, !active);
}

// Index loops: an enabled or created event may add components or children.
void SceneObject::propagateActive(bool parentActive, bool deactivating) {
    bool now = parentActive && active_;
    // An unchanged state ends the descent: a child switched off itself stays off when its parent
    // turns on, and its whole subtree is skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (activeInHierarchy_ != now) return;  // an event switched us again; that call finished the job
        components_[i]->updateLive(now, deactivating);
    }
    for (std::size_t i = 0; i < children_.size(); ++i) {
        if (activeInHierarchy_ != now) return;
        children_[i]->propagateActive(now, deactivating);
    }
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPose) {
    if (parent == parent_ || parent == this) return;
    for (SceneObject* p = parent; p != nullptr; p = p->parent_)
        if (p == this) return;  // would make a cycle
    auto& from = parent_ != nullptr ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& c) { return c.get() == this; });
    // Ownership moves to a local first, so the erase drops an empty pointer rather than destroying
    // this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    auto& to = parent != nullptr ? parent->children_ : world_->roots_;
    to.push_back(std::move(self));
    parent_ = parent;
    transform_.setParent(parent != nullptr ? &parent->transform_ : nullptr, keepWorldPose);
    // Passes false for deactivating even when the new parent is inactive; only setActive(false)
    // passes true.
    if (!pendingDestroy_) propagateActive(parent == nullptr || parent->activeInHierarchy_, false);
}

SceneObject* SceneObject::child(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

// Names from the root; "name[k]" where earlier siblings share the name, so the path finds this object.
std::string SceneObject::path() const {
    const auto& siblings = parent_ != nullptr ? parent_->children_ : world_->roots();
    // Of three live siblings named "Coin", the first gives "Coin" and the third "Coin[2]".
    int same = 0;
    for (const auto& s : siblings) {
        if (s.get() == this) break;
        if (s->name_ == name_ && !s->pendingDestroy_) ++same;
    }
    std::string self = same == 0 ? name_ : name_ + "[" + std::to_string(same) + "]";
    return parent_ == nullptr ? self : parent_->path() + "/" + self;
}

// Only the root's flag counts; one set on a descendant has no effect here.
bool SceneObject::survivesLoad() const {
    const SceneObject* root = this;
    while (root->parent_ != nullptr)
        root = root->parent_;
    return root->survive_;
}

Component& SceneObject::addComponent(std::type_index type) {
    const TypeInfo* info = world_->registry().find(type);
    if (info == nullptr)
        throw std::logic_error(fmt::format("addComponent of an unregistered type ({})", type.name()));
    return world_->attach(*this, *info, true);
}

}  // namespace croc
