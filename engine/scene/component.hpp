#pragma once
// A component sits on one scene object. Engine components (colliders,
// buttons, audio sources, ...) and the game's behaviours both derive from it.

#include "engine/scene/handle.hpp"

namespace croc {

class SceneObject;
class Transform;
class World;
struct TypeInfo;

class Component : public HandleTarget {
  public:
    Component() = default;
    virtual ~Component() = default;

    SceneObject& object() const { return *object_; }
    // Completed by engine/scene/scene_object.hpp, which code that moves objects includes anyway;
    // kept inline and out of this header so that a component costs no extra pointers and a
    // behaviour header stays light.
    inline Transform& transform() const;
    inline World& world() const;
    const TypeInfo& type() const { return *type_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const { return live_; }

  protected:
    // The engine calls this when isActiveAndEnabled() changes, inside the call
    // that changed it. `objectDeactivated` tells a deactivation of the object
    // (or an ancestor) from a plain disable.
    virtual void liveChanged(bool live, bool objectDeactivated);
    // Called each time the object becomes active in the hierarchy, before liveChanged.
    virtual void activated() {}
    // Called once the component is on its object with its fields read, before any lifecycle event.
    virtual void attached() {}

  private:
    friend class SceneObject;
    friend class World;
    friend class SceneBuilder;
    void updateLive(bool objectActive, bool objectDeactivated);
    // Every change of live_ goes through here: the World mirrors a behaviour's in its hook lists.
    void setLive(bool live);

    SceneObject* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    bool enabled_ = true;
    bool live_ = false;
};

}  // namespace croc
