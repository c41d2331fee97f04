#pragma once
// A scene object: name, tag, active flag, transform, components and children.
// Objects are owned by their parent (roots by the World) and destroyed only at
// the end of a frame, so nothing the engine is walking disappears under it.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace croc {

class World;

class SceneObject : public HandleTarget {
  public:
    ~SceneObject();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const { return this->tag() == tag; }
    void setTag(std::string_view tag);
    std::uint32_t tagId() const { return tagId_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activation events (created, enabled, disabled) run inside this call.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    SceneObject* parent() const { return parent_; }
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    SceneObject* child(std::string_view name) const;  // first direct child of that name
    std::string path() const;                         // names from the root, "a/b/c"

    World& world() const { return *world_; }
    bool pendingDestroy() const { return pendingDestroy_; }
    bool survivesLoad() const;
    std::uint64_t order() const { return order_; }  // scene order: depth first, file order

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren() const {  // self first, then depth first; active objects only
        if (activeInHierarchy_)
            if (T* t = getComponent<T>()) return t;
        for (const auto& ch : children_)
            if (T* t = ch->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    // Adds a component of a registered type; its lifecycle starts at once if the object is active.
    template <class T>
    T& addComponent() {
        return static_cast<T&>(addComponent(std::type_index(typeid(T))));
    }
    Component& addComponent(std::type_index type);

  private:
    friend class World;
    friend class SceneBuilder;
    SceneObject(World& world, std::string name);
    void propagateActive(bool parentActive, bool deactivating);
    void assignOrder();

    World* world_;
    SceneObject* parent_ = nullptr;
    std::string name_;
    std::uint32_t tagId_ = 0;
    bool active_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    double destroyDue_ = std::numeric_limits<double>::infinity();  // game time of a delayed destroy
    bool survive_ = false;
    std::uint64_t order_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
};

inline Transform& Component::transform() const {
    return object_->transform();
}
inline World& Component::world() const {
    return object_->world();
}

}  // namespace croc
