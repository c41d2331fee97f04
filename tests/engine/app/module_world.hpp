/*
 * Turns scene text into worlds for the tests and reads results back out of them. The options gain
 * the modules' types and systems first, and the world is then made from them, either with a scene
 * loaded or, to collect a scene's problems, as a throwaway that is gone once the texts are copied.
 * Nothing is kept here between calls: the caller owns the returned world, and component references
 * are tied to its objects.
 */
#pragma once
// Test worlds with the audio, animation, render, navigation and application
// modules, and the small helpers their tests share.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/anim.hpp"
#include "engine/app/app.hpp"
#include "engine/audio/audio.hpp"
#include "engine/data/scene_reader.hpp"
#include "engine/nav/nav.hpp"
#include "engine/render/render.hpp"
#include "engine/script/script_runner.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {

// Adds to the options passed in, so a seed or modules set by the caller are kept.
inline WorldOptions moduleOptions(WorldOptions options = {}) {
    options.modules.push_back(typesModule(&registerAudioTypes));
    options.modules.push_back(typesModule(&registerAnimTypes));
    options.modules.push_back(typesModule(&registerRenderTypes));
    options.modules.push_back(typesModule(&registerNavTypes));
    options.modules.push_back(typesModule(&registerAppTypes));
    options.modules.push_back(systemsModule(&installAudio));
    options.modules.push_back(systemsModule(&installAnim));
    options.modules.push_back(systemsModule(&installRender));
    options.modules.push_back(systemsModule(&installNav));
    options.modules.push_back(systemsModule(&installApp));
    return options;
}

inline std::unique_ptr<World> moduleWorld(const std::string& scene) {
    return worldWithScene(scene, moduleOptions());
}

// The problems buildScene finds in `scene`, as "file: /path: message".
inline std::vector<std::string> readIssues(const std::string& scene) {
    auto world = makeWorld(moduleOptions());
    SceneBuilder builder = world->sceneBuilder();
    BuiltScene built = buildScene(builder, nlohmann::json::parse(scene), "level.json");
    std::vector<std::string> out;
    for (const auto& i : built.issues)
        out.push_back(i.text());
    return out;
}

// Throws with the path instead of returning null, so a misspelt name ends the test with a clear
// message, even while a fixture's members are being initialised.
template <class T>
T& componentOn(World& world, const std::string& path) {
    SceneObject* o = world.findPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    T* c = o->getComponent<T>();
    if (c == nullptr) throw std::runtime_error("no such component on " + path);
    return *c;
}

// The recorded events whose text contains `text`.
inline std::vector<std::string> containing(const std::vector<std::string>& events, const std::string& text) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find(text) != std::string::npos) out.push_back(e);
    return out;
}

// The runner lasts for one call; what a script changes in the world stays for the next.
inline ScriptRunner::Result runScript(World& world, const std::string& text) {
    ScriptRunner runner(world, nullptr);
    return runner.runText(text);
}

}  // namespace croc::test
