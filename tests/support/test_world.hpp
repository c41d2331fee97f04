#pragma once
// Test worlds: a World with the test behaviours registered, built from a scene
// written inline as JSON, stepped by hand.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::test {

// Records every lifecycle callback it receives as "label event", in order, into Recorder::events.
class Recorder : public Behaviour {
  public:
    static inline std::vector<std::string> events;
    std::string label;
    Handle<SceneObject> other;  // object some operations act on
    int pings = 0;

    static void describe(TypeBuilder<Recorder>& t);
    void onCreated() override { note("created"); }
    void onEnabled() override { note("enabled"); }
    void onDisabled() override { note("disabled"); }
    void onStarted() override { note("started"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onPhysicsStep() override { note("physics"); }

    void ping() {
        ++pings;
        note("ping");
    }
    void pingWith(int n) { note("ping " + std::to_string(n)); }
    void say(const std::string& text) {
        note("say " + text);
        log().game(label + " says " + text);
    }
    void deactivateSelf() {
        object().setActive(false);
        note("still running");
    }
    void touchOther() {
        other->setName(other->name());
        note("touched other");
    }
    void note(const std::string& event) { events.push_back(label + " " + event); }
};

// Implements only the frame hook: the engine must keep it out of every other hook list.
class FrameOnly : public Behaviour {
  public:
    int frames = 0;
    static void describe(TypeBuilder<FrameOnly>& t) { CROC_FIELDS(t, frames); }
    void onFrame() override { ++frames; }
};

// Which types a test World has beyond the engine's, the platform's and the test behaviours:
// the whole game's, or only those the options name (to put stand-ins under a game type's name).
enum class GameTypes { All, OnlyGiven };

WorldOptions testOptions(WorldOptions options = {}, GameTypes game = GameTypes::All);
std::unique_ptr<World> makeWorld(WorldOptions options = {}, GameTypes game = GameTypes::All);
// A World whose build holds `scenes` (name, JSON) in order; the first one is loaded.
std::unique_ptr<World> worldWithScenes(const std::vector<std::pair<std::string, std::string>>& scenes,
                                       WorldOptions options = {}, GameTypes game = GameTypes::All);
std::unique_ptr<World> worldWithScene(const std::string& json, WorldOptions options = {});

// The object at `path` and its component of type T; a test whose scene lacks them fails there.
SceneObject& objectAt(World& world, const std::string& path);
template <class T>
T& componentAt(World& world, const std::string& path) {
    T* c = objectAt(world, path).getComponent<T>();
    if (c == nullptr) throw std::runtime_error("no such component on " + path);
    return *c;
}

// The events recorded since the last call, cleared.
std::vector<std::string> takeEvents();
// Only the events of the recorder labelled `label`.
std::vector<std::string> eventsOf(const std::vector<std::string>& events, const std::string& label);

}  // namespace croc::test
