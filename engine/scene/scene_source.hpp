#pragma once
// Where a World's scenes come from, and the narrow door through which a scene
// reader builds one. The World knows scenes only by build index and name; the
// reading of scene files lives above the scene core (engine/data), which
// implements SceneSource and drives a SceneBuilder.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace croc {

class AssetTable;
class Component;
class SceneObject;
struct TypeInfo;
class World;

// Makes objects and components of a scene being read without running any
// lifecycle event; the World activates the finished roots in scene order.
// Objects built through it stay inactive until the World activates them.
class SceneBuilder {
  public:
    World& world() const { return world_; }
    // A new object, inactive in the hierarchy until its root is activated.
    SceneObject& newObject(std::string name, SceneObject* parent);
    Component& attach(SceneObject& object, const TypeInfo& type);
    void setActive(SceneObject& object, bool active);
    void setEnabled(Component& component, bool enabled);
    void keepOnLoad(SceneObject& object);
    // Every field of `component` has been read (and its references resolved).
    void finished(Component& component);

  private:
    friend class World;
    explicit SceneBuilder(World& world) : world_(world) {}
    World& world_;
};

struct SceneBuild {
    std::vector<SceneObject*> roots;           // built inactive; the World activates them
    std::vector<std::string> issues;           // problems found on the way, each "file: /path: message"
    std::shared_ptr<const AssetTable> assets;  // the assets the scene declared, by name
};

// A scene that has been read and can now be built.
class PreparedScene {
  public:
    virtual ~PreparedScene() = default;
    virtual SceneBuild build(SceneBuilder& builder) const = 0;
};

class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual int count() const = 0;
    virtual std::optional<int> indexOf(std::string_view name) const = 0;
    // A name or a build index in text form.
    virtual std::optional<int> resolve(std::string_view nameOrIndex) const = 0;
    virtual std::string name(int index) const = 0;
    // Reads scene `index`; nothing, with `error` saying why, when it cannot be read at all.
    // A World reads the next scene before it unloads the current one.
    virtual std::unique_ptr<PreparedScene> prepare(int index, std::string& error) const = 0;
};

}  // namespace croc
