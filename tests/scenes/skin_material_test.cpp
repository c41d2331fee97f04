// The colour shop of the shipped menu and the shipped hunt share the material
// "crocodile": the skin on show when the player picks the crocodile is the one
// the hunt's crocodile wears. Played in-process, so the material itself can be
// looked at once the hunt has loaded.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "apps/croc/game_world.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shared_assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc::test {
namespace {

// Every paid skin owned; the shop opens on skin 0 and `right` browses on.
std::string pickSkin(int skin) {
    std::string script =
        "set score1 1\nset score2 1\nset score3 1\nset score4 1\nwait 3.1\nframes 1\n"
        "click Ui/Start/Play\nclick Ui/PlayScreen/Hunt\nclick Ui/Environment/Env1\n";
    for (int i = 0; i < skin; ++i)
        script += "click Ui/Crocodile/Right\n";
    script += "expect key color " + std::to_string(skin) + "\n";
    script +=
        "click Ui/Crocodile/Select\nclick Ui/Level/ENV1/L1\nsdk finish\nwait 2.1\nexpect scene "
        "gamplay\nframes 1\n";
    return script;
}

class SkinInTheHunt : public ::testing::TestWithParam<int> {};

TEST_P(SkinInTheHunt, TheHuntCrocodileWearsTheSkinPickedInTheShop) {
    const int skin = GetParam();
    WorldOptions options;
    options.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(CROC_SOURCE_DIR "/scenes"));
    auto world = app::makeGameWorld(std::move(options));
    ASSERT_TRUE(world->loadSceneNow("0"));

    std::unique_ptr<FILE, int (*)(FILE*)> out(std::tmpfile(), std::fclose);
    ScriptRunner runner(*world, out.get());
    ScriptRunner::Result result = runner.runText(pickSkin(skin));
    ASSERT_TRUE(result.ok()) << result.failed << " failed";

    auto* assets = world->system<SharedAssets>();
    ASSERT_NE(assets, nullptr);
    std::shared_ptr<Material> material = assets->material("crocodile");
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->mainTexture, nullptr);
    EXPECT_EQ(material->mainTexture->name, "skin" + std::to_string(skin));

    // The crocodile's model takes its colour from the material.
    SceneObject* body = world->findPath("Croc/Model/Body");
    ASSERT_NE(body, nullptr);
    auto* renderer = body->getComponent<Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial(), material);
    ASSERT_NE(renderer->model(), nullptr);
    EXPECT_EQ(renderer->model()->name, "crocodile");
}

INSTANTIATE_TEST_SUITE_P(ShippedScenes, SkinInTheHunt, ::testing::Range(0, 5));

}  // namespace
}  // namespace croc::test
