/*
 * Assembles a World in layers: testOptions adds the test behaviours and the game or platform
 * types, makeWorld constructs the World from them, and worldWithScenes supplies a scene library
 * and loads the first scene. Recorder::events is one static list shared by every World, so a test
 * that makes a second World loses the events it has not yet taken.
 */
#include "tests/support/test_world.hpp"

#include "apps/croc/game_world.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/reflect.hpp"

namespace croc::test {

void Recorder::describe(TypeBuilder<Recorder>& t) {
    CROC_FIELDS(t, label, other, pings);
    CROC_OPS(t, ping, pingWith, say, deactivateSelf, touchOther);
}

WorldOptions testOptions(WorldOptions options, GameTypes game) {
    options.modules.push_back(typesModule([](TypeRegistry& r) {
        r.add<Recorder>("Recorder");
        r.add<FrameOnly>("FrameOnly");
    }));
    return game == GameTypes::All ? app::withGame(std::move(options)) : app::withPlatform(std::move(options));
}

std::unique_ptr<World> makeWorld(WorldOptions options, GameTypes game) {
    // Cleared before construction, so whatever is recorded while a scene loads afterwards is kept
    // for the test.
    Recorder::events.clear();
    return std::make_unique<World>(testOptions(std::move(options), game));
}

std::unique_ptr<World> worldWithScenes(const std::vector<std::pair<std::string, std::string>>& scenes,
                                       WorldOptions options, GameTypes game) {
    auto library = std::make_shared<SceneLibrary>();
    for (const auto& [name, json] : scenes)
        library->add({name}, json);
    // Replaces any library already set in the options.
    options.scenes = library;
    auto world = makeWorld(std::move(options), game);
    // `scenes` must not be empty, as its first entry names the scene to load.
    world->loadSceneNow(scenes.front().first);
    return world;
}

std::unique_ptr<World> worldWithScene(const std::string& json, WorldOptions options) {
    return worldWithScenes({{"main", json}}, std::move(options));
}

SceneObject& objectAt(World& world, const std::string& path) {
    SceneObject* o = world.findPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
}

std::vector<std::string> takeEvents() {
    std::vector<std::string> out = std::move(Recorder::events);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly.
    Recorder::events.clear();
    return out;
}

std::vector<std::string> eventsOf(const std::vector<std::string>& events, const std::string& label) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.rfind(label + " ", 0) == 0) out.push_back(e);
    return out;
}

}  // namespace croc::test
