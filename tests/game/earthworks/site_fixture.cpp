/*
 * Builds a level's world for tests and gives them short ways to read it and move things in it. The
 * level's scene is parsed, extended with the caller's objects and assets, and loaded with the
 * level number already in the settings. The recording ads SDK goes in before the frame that
 * makeSite runs itself. Looking up a path with no object throws, so a misspelt path ends the test
 * there.
 */
#include "tests/game/earthworks/site_fixture.hpp"

#include <stdexcept>

#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/state/keys.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/game/hunt/level_fixture.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {

using json = croc::test::scene::Json;

Site makeSite(int levelNumber, json objects, json assets) {
    LevelOptions level;
    level.crocodile = false;
    json scene = json::parse(levelScene(level));
    for (auto& o : objects)
        scene["objects"].push_back(std::move(o));
    // Entries are merged one by one within each kind, so the level's own assets stay; one of the
    // same kind and name is replaced.
    for (auto& [kind, entries] : assets.items())
        for (auto& [name, asset] : entries.items())
            scene["assets"][kind][name] = asset;

    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    o.settings = std::make_unique<croc::SettingsStore>();
    // Stored before the world is built, so code that reads the level while the scene loads finds
    // it.
    o.settings->set(keys::LevelNumber, levelNumber);
    Site site;
    site.world = croc::test::worldWithScenes(
        {{"roadworks", scene.dump()}, {"PlayScreen1", R"({"objects": [ { "name": "Play" } ]})"}},
        std::move(o));
    if (site.world->sceneName() != "roadworks") throw std::runtime_error("the site scene did not load");
    site.world->system<croc::platform::AdsService>()->setSdk(
        std::make_unique<croc::platform::RecordingAdsSdk>());
    site.world->frame();
    return site;
}

croc::SceneObject& Site::object(const std::string& path) const {
    croc::SceneObject* o = world->findPath(path);
    if (o == nullptr) throw std::runtime_error("no object " + path);
    return *o;
}

int Site::key(const std::string& name) const {
    return world->settings().get(name);
}

bool Site::endScreenOn() const {
    return object("Ui/End").getComponent<croc::UiLayer>()->enabled();
}

const std::string& Site::text(const std::string& path) const {
    return object(path).getComponent<croc::Text>()->text();
}

void Site::place(const std::string& path, const croc::Vec3& where) const {
    object(path).transform().setPosition(where);
}

}  // namespace croc::game::test
