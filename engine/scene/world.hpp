#pragma once
// World: one run of the application, with its services and its scenes.
//
// One frame, in order:
//   1. systems' frameStart (input of this frame, SDK callbacks)
//   2. fixed steps of game time: behaviours' onPhysicsStep, physics step, contact events
//   3. onStarted of behaviours that became live and have not started
//   4. onFrame of every live behaviour, in scene order; then systems' frame
//   5. delayed calls that came due, then timed sequences whose wait is over
//   6. onAfterFrame
//   7. destroy requests, then the last scene load requested this frame
// Structural changes never happen while a list is being walked: objects and
// behaviours created during a phase join the next pass of it, destroys and loads
// wait for the end of the frame.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/module.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/scene_source.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/scheduler.hpp"
#include "engine/scene/system.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/time/clock.hpp"

namespace croc {

class ScriptFault;

struct WorldOptions {
    double frameTime = 1.0 / 60.0;
    std::uint64_t seed = 1;
    std::unique_ptr<SettingsStore> settings;    // in memory when not given
    std::shared_ptr<const SceneSource> scenes;  // none: the World loads no scene
    std::FILE* echo = nullptr;                  // print the log as it happens
    // What the World holds beyond the scene core: the engine's modules (engineModules()),
    // the platform's, the game's. Types register in list order, then systems install in it.
    std::vector<Module> modules;
};

class World {
  public:
    explicit World(WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Services.
    Log& log() { return log_; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return scheduler_; }
    SettingsStore& settings() { return *settings_; }
    Random& random() { return random_; }
    const TypeRegistry& registry() const { return registry_; }
    const SceneSource* scenes() const { return scenes_.get(); }

    template <class S>
    S* system() const {
        const std::size_t id = systemId<S>();
        return id < systemsById_.size() ? static_cast<S*>(systemsById_[id]) : nullptr;
    }
    template <class S>
    S& addSystem(std::unique_ptr<S> system) {
        S& s = *system;
        const std::size_t id = systemId<S>();
        if (id >= systemsById_.size()) systemsById_.resize(id + 1, nullptr);
        systemsById_[id] = system.get();
        systems_.push_back(std::move(system));
        return s;
    }

    // Frames.
    void frame();           // one frame of clock().frameTime()
    void frame(double dt);  // one frame of dt unscaled seconds
    void frames(int count);
    void step(double seconds);  // frames until `seconds` of unscaled time have passed

    // Objects.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    // Copies `original` and everything below it; references inside the copy point into the copy.
    SceneObject& instantiate(SceneObject& original, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);
    // At the end of the frame, or after `delay` s of game time. Delayed requests for one object
    // merge into one: the earliest due time stands, so a request repeated every frame costs nothing.
    void destroy(SceneObject& object, double delay = 0);
    // Delayed destroys waiting; one destroyed meanwhile leaves at the next end of frame.
    std::size_t delayedDestroyCount() const { return delayedDestroys_.size(); }
    void keepOnLoad(SceneObject& object);  // the object's root survives scene loads
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject* find(std::string_view name) const;  // first active object of that name, scene order
    std::vector<SceneObject*> findWithTag(std::string_view tag) const;  // active ones, scene order
    SceneObject* findWithTagFirst(std::string_view tag) const;
    // "a/b/c" from a root, "name[2]" for the third of equal names; inactive objects too.
    SceneObject* findPath(std::string_view path) const;
    template <class T>
    std::vector<T*> findAll() const;  // every live component of type T, scene order

    // Scenes: requests take effect at the end of the frame; the last request wins.
    void loadScene(std::string_view name);
    void loadScene(int buildIndex);
    void reloadScene();
    // Loads a scene right away (start of a run, tests). False, with a log line, when it cannot.
    bool loadSceneNow(std::string_view nameOrIndex);
    const std::string& sceneName() const { return sceneName_; }
    int sceneBuildIndex() const { return sceneIndex_; }
    bool loadRequested() const { return pendingLoad_.has_value(); }
    // The assets the current scene declared (fields written later name them); nullptr before a load.
    const AssetTable* sceneAssets() const { return sceneAssets_.get(); }
    // The door through which a scene reader makes objects (loads, `croc check`); they stay inactive.
    SceneBuilder sceneBuilder() { return SceneBuilder(*this); }

    // Operations by name or index, under fault containment. False when the call failed or did not run.
    bool callOperation(Behaviour& behaviour, std::string_view name, const OpArg& arg = {});
    bool callOperation(Behaviour& behaviour, int index, const OpArg& arg = {});
    // Runs f for `component` under fault containment, naming `what` in the log on a fault.
    template <class F>
    bool guarded(Component& component, std::string_view what, F&& f) {
        try {
            f();
            return true;
        } catch (const ScriptFault& e) {
            reportFault(component, what, e);
        } catch (const std::exception& e) {
            reportFailure(component, what, e);
        }
        return false;
    }
    void reportFault(Component& component, std::string_view what, const ScriptFault& fault);
    void reportFailure(Component& component, std::string_view what, const std::exception& e);

    // Tags are interned: compare ids, not strings, on hot paths.
    std::uint32_t tagId(std::string_view tag);
    const std::string& tagName(std::uint32_t id) const { return tagNames_[id]; }

  private:
    friend class SceneObject;
    friend class Component;
    friend class Behaviour;
    friend class SceneBuilder;

    SceneObject& newObject(std::string name, SceneObject* parent, bool activate);
    Component& attach(SceneObject& object, const TypeInfo& type, bool runLifecycle);
    void track(Behaviour& b);
    void untrack(Behaviour& b);
    void markLive(Behaviour& b);  // its live flag changed: its bits in the hook lists follow
    void queueStart(Behaviour& b);
    void indexTag(SceneObject& object, bool add);
    // Depth first over active objects in scene order; returns the first one `accept` takes.
    template <class Accept>
    SceneObject* findActive(Accept&& accept) const;
    void runFixedSteps(int steps);
    void runStarts();
    // A hook list: behaviours in the order they were made, and a bit per entry that is set
    // while the entry is live, so a pass skips the idle ones without touching them.
    struct HookList {
        std::vector<Behaviour*> entries;
        std::vector<std::uint64_t> live;
        void setLive(std::size_t slot, bool on) {
            const std::uint64_t bit = std::uint64_t{1} << (slot % 64);
            live[slot / 64] = on ? live[slot / 64] | bit : live[slot / 64] & ~bit;
        }
        // The first live entry at `from` or after, below `end`; `end` when there is none.
        std::size_t nextLive(std::size_t from, std::size_t end) const;
    };
    template <class Fn>
    void runList(HookList& list, Fn&& call, std::string_view what);
    void endOfFrame();
    void destroyNow(SceneObject& object);
    void unloadScene();
    bool performLoad(int buildIndex);
    void compactLists();

    Log log_;
    Clock clock_;
    Random random_;
    TypeRegistry registry_;
    std::unique_ptr<SettingsStore> settings_;
    std::shared_ptr<const SceneSource> scenes_;
    HandleTable handles_;
    Scheduler scheduler_;

    std::vector<std::unique_ptr<System>> systems_;
    std::vector<System*> systemsById_;  // by systemId: a look-up costs an index, not a hash
    // A number for each system type, handed out at its first use, the same in every World.
    static std::size_t nextSystemId();
    template <class S>
    static std::size_t systemId() {
        static const std::size_t id = nextSystemId();
        return id;
    }

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<std::string> tagNames_;
    std::unordered_map<std::string, std::uint32_t> tagIds_;
    std::vector<std::vector<SceneObject*>> tagLists_;  // by tag id, in scene order
    std::uint64_t nextOrder_ = 0;

    enum ListId { FrameList, AfterFrameList, PhysicsList, ListCount };
    HookList lists_[ListCount];
    bool listsHaveHoles_ = false;
    std::vector<Handle<Behaviour>> startQueue_;

    std::vector<Handle<SceneObject>> destroyQueue_;
    std::vector<Handle<SceneObject>> delayedDestroys_;  // one entry per object; its due time is on it
    std::optional<int> pendingLoad_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    std::shared_ptr<const AssetTable> sceneAssets_;
    bool unloading_ = false;
};

template <class Accept>
SceneObject* World::findActive(Accept&& accept) const {
    // Nothing below an inactive object is active either.
    return walkScene(roots_, [&](SceneObject& o) {
        if (!o.activeInHierarchy()) return Walk::SkipChildren;
        return accept(o) ? Walk::Stop : Walk::Continue;
    });
}

template <class T>
std::vector<T*> World::findAll() const {
    std::vector<T*> out;
    walkScene(roots_, [&](const SceneObject& o) {
        for (const auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get()); t != nullptr && t->isActiveAndEnabled())
                out.push_back(t);
    });
    return out;
}

inline float Behaviour::deltaTime() const {
    return object().world().clock_.deltaTime();
}

}  // namespace croc
