// The machine modes' way in and back: a level press writes LevelNumber and
// loads the mode's scene at normal speed; a mode's scene leads back to the
// menu, which opens on that mode's picker (or on the chooser, for a mode
// without levels) over its start layer, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/store/settings_store.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/frontend/level_picker.hpp"
#include "game/state/keys.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using namespace croc::test::scene;

// The menu: the start layer over the chooser, the tower's picker (hidden), and
// a launcher for the bridge, which has no levels.
std::string menuScene() {
    Json picker = component("level_picker", {{"mode", "towercrane"},
                                             {"picker", "Ui/Tower"},
                                             {"chooser", "Ui/Chooser"},
                                             {"cover", "Ui/Start"},
                                             {"loading", "Ui/Loading"}});
    Json launcher =
        component("level_picker", {{"mode", "bridge"}, {"chooser", "Ui/Chooser"}, {"cover", "Ui/Start"}});
    Json ui = object("Ui", Json::array(),
                     Json::array({layer("Chooser", true), layer("Start", true), layer("Loading", false),
                                  object("Tower", Json::array({disabled(component("UiLayer")), picker})),
                                  object("Bridge", Json::array({launcher}))}));
    return sceneText(Json::array({ui}));
}

// A mode's scene: only the way back.
std::string modeScene(const std::string& mode) {
    return sceneText(
        Json::array({object("LevelPicker", Json::array({component("level_picker", {{"mode", mode}})}))}));
}

struct Menu {
    std::unique_ptr<croc::World> world;

    Menu() {
        croc::WorldOptions o;
        o.settings = std::make_unique<croc::SettingsStore>();
        world = croc::test::worldWithScenes(
            {{"menu", menuScene()}, {"towercrane", modeScene("towercrane")}, {"bridge", modeScene("bridge")}},
            std::move(o));
        world->frame();
    }
    level_picker& at(const std::string& path) const {
        return croc::test::componentAt<level_picker>(*world, path);
    }
    bool on(const std::string& path) const {
        return croc::test::componentAt<croc::UiLayer>(*world, path).enabled();
    }
    void call(const std::string& path, std::string_view op, const croc::OpArg& arg = {}) const {
        ASSERT_TRUE(world->callOperation(at(path), op, arg));
        world->frame();  // a load happens at the end of the frame, the new scene starts in the next
        world->frame();
    }
};

TEST(LevelPicker, OpensOverTheChooserAndGoesBack) {
    Menu m;
    EXPECT_FALSE(m.on("Ui/Tower"));
    m.call("Ui/Tower", "open");
    EXPECT_TRUE(m.on("Ui/Tower"));
    EXPECT_FALSE(m.on("Ui/Chooser"));
    m.call("Ui/Tower", "back");
    EXPECT_FALSE(m.on("Ui/Tower"));
    EXPECT_TRUE(m.on("Ui/Chooser"));
}

TEST(LevelPicker, ALevelPressWritesTheLevelAndLoadsTheModeAtNormalSpeed) {
    for (int level : {1, 13, 20}) {
        Menu m;
        m.world->clock().setTimeScale(0.000001f);
        m.call("Ui/Tower", "pick", level);
        EXPECT_EQ(m.world->sceneName(), "towercrane") << level;
        EXPECT_EQ(m.world->settings().get(keys::LevelNumber), level);
        EXPECT_FLOAT_EQ(m.world->clock().timeScale(), 1);
    }
}

TEST(LevelPicker, ALauncherLoadsItsModeAndWritesNoKey) {
    Menu m;
    m.call("Ui/Bridge", "play");
    EXPECT_EQ(m.world->sceneName(), "bridge");
    EXPECT_FALSE(m.world->settings().has(keys::LevelNumber));
}

// The hunt's first environment and the tower crane share LevelNumber: the
// hunt's value waits while a mode plays and is back when the menu opens, so the
// hunt's level panel does not open levels the player never reached.
TEST(LevelPicker, TheHuntsLevelIsBackInTheMenuAfterAMode) {
    for (const char* path : {"Ui/Tower", "Ui/Bridge"}) {
        Menu m;
        croc::SettingsStore& store = m.world->settings();
        store.set(keys::LevelNumber, 4);
        if (std::string(path) == "Ui/Tower")
            m.call(path, "pick", 13);
        else
            m.call(path, "play");
        store.set(keys::LevelNumber, 14);  // the mode's level outcome advances it
        m.call("LevelPicker", "leave");
        ASSERT_EQ(m.world->sceneName(), "menu");
        EXPECT_EQ(store.get(keys::LevelNumber), 4) << path;

        // Kept once: a second round keeps the hunt's value, not a mode's.
        m.call("Ui/Tower", "pick", 2);
        EXPECT_EQ(store.get(keys::LevelNumber), 2);
        m.call("LevelPicker", "leave");
        EXPECT_EQ(store.get(keys::LevelNumber), 4) << path;
    }
}

struct Return {
    const char* name;
    const char* mode;
    bool picker;  // the menu opens on the picker; otherwise on the chooser
};

class LevelPickerReturn : public ::testing::TestWithParam<Return> {};

TEST_P(LevelPickerReturn, TheMenuOpensWhereTheModeCameFromOnce) {
    const Return& c = GetParam();
    Menu m;
    m.call(std::string("Ui/") + (c.picker ? "Tower" : "Bridge"), c.picker ? "pick" : "play",
           c.picker ? croc::OpArg(3) : croc::OpArg());
    ASSERT_EQ(m.world->sceneName(), c.mode);
    m.world->clock().setTimeScale(0.000001f);
    m.call("LevelPicker", "leave");
    ASSERT_EQ(m.world->sceneName(), "menu");
    EXPECT_FLOAT_EQ(m.world->clock().timeScale(), 1);
    EXPECT_FALSE(m.on("Ui/Start"));
    EXPECT_EQ(m.on("Ui/Tower"), c.picker);
    EXPECT_EQ(m.on("Ui/Chooser"), !c.picker);
    EXPECT_TRUE(level_picker::reopen.empty());

    // The next visit of the menu starts on its start layer again.
    m.world->reloadScene();
    m.world->frame();
    EXPECT_TRUE(m.on("Ui/Start"));
    EXPECT_FALSE(m.on("Ui/Tower"));
}

INSTANTIATE_TEST_SUITE_P(Modes, LevelPickerReturn,
                         ::testing::Values(Return{"WithLevels", "towercrane", true},
                                           Return{"WithoutLevels", "bridge", false}),
                         [](const ::testing::TestParamInfo<Return>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace croc::game::test
