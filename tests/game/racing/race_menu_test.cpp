// The race menu: opening the race levels reached so far (also when other modes
// raised lockNumb past the last race level), the level buttons filling the
// information panel, the car name, the race and back buttons, the mode panels
// (Animtr) and the inert mode buttons (LevelFirst).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/racing/animtr.hpp"
#include "game/racing/level_first.hpp"
#include "game/racing/level_setting.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

constexpr int buttons = 11;  // levels 2 to 12

// Level2..Level12 closed, Lock2..Lock12 shown, the panel's images and texts,
// the mode panels' twelve objects hidden.
std::string menuScene(int buttonCount = buttons) {
    std::string levelObjects;
    std::string btn;
    std::string loc;
    for (int k = 0; k < buttonCount; ++k) {
        const int level = k + 2;
        levelObjects += fmt::format(
            R"({{ "name": "Level{0}", "components": [ {{ "type": "Button", "fields": {{ "interactable": false }} }} ] }},
               {{ "name": "Lock{0}" }},)",
            level);
        btn += fmt::format(R"({}"Level{}")", k ? "," : "", level);
        loc += fmt::format(R"({}"Lock{}")", k ? "," : "", level);
    }
    std::string groups;
    for (const char* g : {"c", "k", "t", "o"})
        for (int n = 1; n <= 3; ++n)
            groups += fmt::format(R"({{ "name": "{}{}", "active": false }},)", g, n);
    return fmt::format(R"({{
  "assets": {{ "clips": {{ "click": {{ "length": 0.2 }} }},
    "sprites": {{ "clas": {{}}, "knockp": {{}}, "timep": {{}}, "onep": {{}}, "lapsp": {{}}, "knocksp": {{}},
                  "timegoal": {{}}, "m1": {{}}, "m2": {{}}, "m3": {{}} }} }},
  "objects": [
    {}
    {}
    {{ "name": "Loading", "components": [ {{ "type": "UiLayer", "enabled": false }} ] }},
    {{ "name": "Click", "components": [ {{ "type": "AudioSource", "fields": {{ "clip": "click" }} }} ] }},
    {{ "name": "RaceClick", "components": [ {{ "type": "AudioSource", "fields": {{ "clip": "click" }} }} ] }},
    {{ "name": "Instr", "active": false }},
    {{ "name": "Mode", "components": [ {{ "type": "Image" }} ] }},
    {{ "name": "Lap", "components": [ {{ "type": "Image" }} ] }},
    {{ "name": "Maps", "components": [ {{ "type": "Image" }} ] }},
    {{ "name": "Goal", "components": [ {{ "type": "Text" }} ] }},
    {{ "name": "Racers", "components": [ {{ "type": "Text" }} ] }},
    {{ "name": "CarName", "components": [ {{ "type": "Text", "fields": {{ "text": "as the scene has it" }} }} ] }},
    {{ "name": "Descr", "components": [ {{ "type": "Text" }} ] }},
    {{ "name": "Menu", "components": [
      {{ "type": "LevelSetting", "fields": {{ "btn": [{}], "loc": [{}], "button": "Click", "RaceButton": "RaceClick",
        "loading": "Loading", "instr": "Instr", "mode": "Mode", "clasmode": "clas", "knockmode": "knockp",
        "timemode": "timep", "onemode": "onep", "lap": "Lap", "laps": "lapsp", "knocks": "knocksp",
        "time": "timegoal", "lapknocktime": "Goal", "racernum": "Racers", "carname": "CarName", "maps": "Maps",
        "map1": "m1", "map2": "m2", "map3": "m3", "Descr": "Descr" }} }},
      {{ "type": "Animtr", "fields": {{ "c1": "c1", "c2": "c2", "c3": "c3", "k1": "k1", "k2": "k2", "k3": "k3",
        "t1": "t1", "t2": "t2", "t3": "t3", "o1": "o1", "o2": "o2", "o3": "o3", "button": "Click" }} }},
      {{ "type": "LevelFirst" }} ] }}
  ] }})",
                       levelObjects, groups, btn, loc);
}

const char* gameScene = R"({ "objects": [] })";

class RaceMenu {
  public:
    explicit RaceMenu(std::initializer_list<std::pair<std::string_view, int>> stored,
                      int buttonCount = buttons) {
        croc::WorldOptions o;
        o.settings = std::make_unique<croc::SettingsStore>();
        for (const auto& [key, value] : stored)
            o.settings->set(key, value);
        world = croc::test::worldWithScenes({{"PlayScreen", menuScene(buttonCount)}, {"Game", gameScene}},
                                            std::move(o));
        world->frame();
    }

    std::unique_ptr<croc::World> world;

    LevelSetting& menu() const { return componentAt<LevelSetting>(*world, "Menu"); }
    int key(std::string_view k) const { return world->settings().get(k); }
    bool shown(const std::string& path) const { return objectAt(*world, path).activeSelf(); }
    const std::string& text(const std::string& path) const {
        return componentAt<croc::Text>(*world, path).text();
    }
    croc::Sprite* picture(const std::string& path) const {
        return componentAt<croc::Image>(*world, path).sprite().get();
    }
    int clicks(const std::string& path) const {
        return componentAt<croc::AudioSource>(*world, path).playCount();
    }
    bool call(croc::Behaviour& b, const char* op) const { return world->callOperation(b, op); }
    // The open buttons, checking they are those of levels 2 to N + 1 and that exactly they lost their locks.
    int opened() const {
        std::vector<bool> open;
        for (int k = 0; k < buttons; ++k) {
            const std::string level = fmt::format("Level{}", k + 2);
            open.push_back(objectAt(*world, level).getComponent<croc::Button>()->interactable());
            EXPECT_NE(open.back(), shown(fmt::format("Lock{}", k + 2))) << level;
        }
        const int count = static_cast<int>(std::count(open.begin(), open.end(), true));
        for (int k = 0; k < buttons; ++k)
            EXPECT_EQ(open[static_cast<std::size_t>(k)], k < count) << "level " << k + 2 << " out of order";
        return count;
    }
};

TEST(LevelSettingStart, OpensTheLevelsUpToTheOpenLevelKeyAndStopsAtTheEndOfTheButtons) {
    struct Case {
        int lockNumb;
        int levelNumber;
        int opened;
        int lockAfter;
    };
    const Case cases[] = {
        {0, 0, 0, 0},  // a fresh store: nothing opens, the key stays 0
        {1, 0, 0, 1},    {2, 0, 1, 2}, {7, 3, 6, 7}, {0, 5, 4, 5},  // raised to the level first
        {12, 0, 11, 12},                                            // every race level
        {20, 0, 11, 20},  // raised past 12 by other modes: the loop ends with the buttons
        {3, 15, 11, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("lockNumb {} LevelNumber {}", c.lockNumb, c.levelNumber));
        RaceMenu m({{keys::lockNumb, c.lockNumb}, {keys::LevelNumber, c.levelNumber}, {keys::winning, 1}});
        EXPECT_EQ(m.opened(), c.opened);
        EXPECT_EQ(m.key(keys::lockNumb), c.lockAfter);
        EXPECT_EQ(m.key(keys::winning), 0) << "written whatever opens";
        EXPECT_TRUE(m.world->log().contains(fmt::format("lock level {}", c.levelNumber)));
        EXPECT_TRUE(m.world->log().contains(fmt::format("lock {}", c.lockAfter)));
        EXPECT_EQ(m.world->log().engineCount(), 0u);
    }
}

TEST(LevelSettingStart, AShortButtonListOpensWhatItHasAndStillClearsWinning) {
    RaceMenu m({{keys::lockNumb, 12}, {keys::winning, 1}}, 4);
    for (int level = 2; level <= 5; ++level)
        EXPECT_FALSE(m.shown(fmt::format("Lock{}", level))) << level;
    EXPECT_EQ(m.key(keys::winning), 0);
    EXPECT_EQ(m.world->log().engineCount(), 0u);
}

TEST(LevelSettingLevels, EachButtonStoresItsLevelAndTrackAndFillsThePanel) {
    struct Case {
        int level;
        int track;
        const char* mode;  // sprite field of the mode picture
        const char* goal;  // sprite field of the goal picture
        const char* goalText;
        int map;
        const char* description;
    };
    const char* classic =
        "Classic is the usual race mode, where the player races against a number of other racers try to "
        "cross "
        "the finish line first and the number of racers are always 6.";
    const char* elimination =
        "In Elimination mode, the player faces off against other racer. The targets are other cars that are "
        "traveling the track. The event ends when the Player runs out or the maximum number of Checkpoints "
        "has "
        "been achieved.";
    const char* timeTrial =
        "In Time Trail mode, Track is on for 100 Seconds, where the player races against a number of other "
        "racers. Try to cross the finish line first.";
    const char* one =
        "One Versus One is exactly the same as Classic, except that the player faces off against just one "
        "racer "
        "using a different car. Try to cross the finish line first.";
    const Case cases[] = {
        {1, 1, "clasmode", "laps", "1", 1, classic},
        {2, 2, "clasmode", "laps", "1", 2, classic},
        {3, 3, "clasmode", "laps", "1", 3, classic},
        {4, 1, "knockmode", "knocks", "5", 1, elimination},
        {5, 2, "knockmode", "knocks", "5", 2, elimination},
        {6, 3, "knockmode", "knocks", "5", 3, elimination},
        {7, 1, "timemode", "time", "01:30", 1, timeTrial},
        {8, 2, "timemode", "time", "01:30", 2, timeTrial},
        {9, 3, "timemode", "time", "01:30", 3, timeTrial},
        {10, 1, "onemode", "laps", "1", 1, one},
        {11, 2, "onemode", "laps", "1", 2, one},
        {12, 3, "onemode", "laps", "1", 3, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("Level{}", c.level));
        RaceMenu m({});
        LevelSetting& s = m.menu();
        const std::map<std::string, croc::Sprite*> sprites = {
            {"clasmode", s.clasmode.get()}, {"knockmode", s.knockmode.get()}, {"timemode", s.timemode.get()},
            {"onemode", s.onemode.get()},   {"laps", s.laps.get()},           {"knocks", s.knocks.get()},
            {"time", s.time.get()}};
        const croc::Sprite* maps[] = {s.map1.get(), s.map2.get(), s.map3.get()};
        std::set<const croc::Sprite*> distinct(std::begin(maps), std::end(maps));
        for (const auto& [name, sprite] : sprites)
            distinct.insert(sprite);
        ASSERT_EQ(distinct.size(), 10u) << "every picture a sprite of its own";
        ASSERT_EQ(distinct.count(nullptr), 0u);
        ASSERT_TRUE(m.call(s, fmt::format("Level{}", c.level).c_str()));
        EXPECT_EQ(m.key(keys::LevelNumber), c.level);
        EXPECT_EQ(m.key(keys::TrackNumber), c.track);
        EXPECT_TRUE(m.shown("Instr"));
        EXPECT_EQ(m.picture("Mode"), sprites.at(c.mode));
        EXPECT_EQ(m.picture("Lap"), sprites.at(c.goal));
        EXPECT_EQ(m.picture("Maps"), maps[c.map - 1]);
        EXPECT_EQ(m.text("Goal"), c.goalText);
        EXPECT_EQ(m.text("Racers"), "6");
        EXPECT_EQ(m.text("Descr"), c.description);
        EXPECT_EQ(m.clicks("Click"), 1);
        EXPECT_EQ(m.clicks("RaceClick"), 0);
    }
}

TEST(LevelSettingLevels, BackHidesThePanelAndRaceShowsTheLoadingLayerAndLoadsTheRace) {
    RaceMenu m({});
    ASSERT_TRUE(m.call(m.menu(), "Level5"));
    ASSERT_TRUE(m.call(m.menu(), "back"));
    EXPECT_FALSE(m.shown("Instr"));
    EXPECT_EQ(m.clicks("Click"), 2);

    m.world->clock().setTimeScale(0.000001);
    ASSERT_TRUE(m.call(m.menu(), "race"));
    EXPECT_TRUE(componentAt<croc::UiLayer>(*m.world, "Loading").enabled());
    EXPECT_EQ(m.clicks("RaceClick"), 1);
    EXPECT_EQ(m.world->clock().timeScale(), 1);
    m.world->frame();
    EXPECT_EQ(m.world->sceneName(), "Game");
}

TEST(LevelSettingLevels, SoundOffPlaysNoClick) {
    RaceMenu m({{keys::SoundOnOff, 1}});
    for (const char* op : {"Level1", "back", "race"})
        ASSERT_TRUE(m.call(m.menu(), op)) << op;
    EXPECT_EQ(m.clicks("Click"), 0);
    EXPECT_EQ(m.clicks("RaceClick"), 0);
}

TEST(LevelSettingCarName, NamesTheChosenCarEveryFrameAndKeepsTheTextForAnyOtherChoice) {
    const std::pair<int, const char*> cases[] = {{0, "Mercedes"},
                                                 {1, "Shubert"},
                                                 {2, "Jafeerson"},
                                                 {3, "Lassiter"},
                                                 {4, "SmithCoupe"},
                                                 {7, "as the scene has it"},
                                                 {-1, "as the scene has it"}};
    for (const auto& [bus, name] : cases) {
        SCOPED_TRACE(fmt::format("BusNumber {}", bus));
        RaceMenu m({{keys::BusNumber, bus}});
        EXPECT_EQ(m.text("CarName"), name);
    }
    RaceMenu m({});
    m.world->settings().set(keys::BusNumber, 3);
    m.world->frame();
    EXPECT_EQ(m.text("CarName"), "Lassiter");
}

TEST(AnimtrPanels, EachModeShowsItsOwnGroupAndNothingHidesThem) {
    RaceMenu m({});
    Animtr& panels = componentAt<Animtr>(*m.world, "Menu");
    const std::pair<const char*, const char*> ops[] = {
        {"classic", "c"}, {"knockout", "k"}, {"tim", "t"}, {"one", "o"}};
    int shownGroups = 0;
    for (const auto& [op, group] : ops) {
        SCOPED_TRACE(op);
        ASSERT_TRUE(m.call(panels, op));
        ++shownGroups;
        int shownObjects = 0;
        for (const char* g : {"c", "k", "t", "o"})
            for (int n = 1; n <= 3; ++n)
                if (m.shown(fmt::format("{}{}", g, n))) ++shownObjects;
        EXPECT_EQ(shownObjects, 3 * shownGroups);
        for (int n = 1; n <= 3; ++n)
            EXPECT_TRUE(m.shown(fmt::format("{}{}", group, n)));
        EXPECT_EQ(m.clicks("Click"), shownGroups);
    }
}

TEST(LevelFirstButtons, ChangeNothing) {
    RaceMenu m({{keys::LevelNumber, 4}, {keys::lockNumb, 4}});
    LevelFirst& first = componentAt<LevelFirst>(*m.world, "Menu");
    for (const char* op : {"classic", "knockout", "timetrial", "OneOne"})
        ASSERT_TRUE(m.call(first, op)) << op;
    EXPECT_EQ(m.key(keys::LevelNumber), 4);
    EXPECT_EQ(m.opened(), 3);
    EXPECT_FALSE(m.shown("Instr"));
    EXPECT_EQ(m.clicks("Click"), 0);
}

}  // namespace
}  // namespace croc::game::test

namespace croc::game::test {
namespace {

std::vector<std::string> checkProblems(const std::string& menu) {
    croc::SceneLibrary library;
    library.add({"PlayScreen"}, menu);
    library.add({"Game"}, gameScene);
    return croc::checkScenes(library, [] { return croc::test::makeWorld(); }).problems;
}

TEST(LevelSettingCheck, ACompleteMenuPassesAndShortOrBareButtonListsAreNamed) {
    EXPECT_THAT(checkProblems(menuScene()), ::testing::IsEmpty());
    EXPECT_THAT(checkProblems(menuScene(10)),
                ::testing::ElementsAre("<memory:PlayScreen>: LevelSetting on 'Menu': btn has 10 entries; it "
                                       "holds the buttons of levels 2 to 12"));
    std::string bare = menuScene();
    const std::string button = R"({ "type": "Button", "fields": { "interactable": false } })";
    bare.replace(bare.find(button), button.size(), R"({ "type": "Image" })");
    EXPECT_THAT(checkProblems(bare),
                ::testing::ElementsAre("<memory:PlayScreen>: LevelSetting on 'Menu': btn[0] "
                                       "is no object with a Button"));
}

}  // namespace
}  // namespace croc::game::test
