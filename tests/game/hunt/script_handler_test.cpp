// The level outcome: the in-level star display, the fail path and its
// timeline, the win's stars, score, star keys and level advance, the
// end-screen ads once per level, the revive, and the fail guard's lifetime.
#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <optional>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "game/frontend/main_menu.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/script_handler.hpp"
#include "game/hunt/thirdpe.hpp"
#include "tests/game/hunt/level_fixture.hpp"

namespace croc::game::test {
namespace {

float volume(const Level& level) {
    return level.world->system<croc::Audio>()->masterVolume();
}
bool dying(const Level& level) {
    return level.object("Croc/Model").getComponent<croc::Animator>()->getBool("death");
}
script_handler& outcome() {
    return *script_handler::game;
}

// A meter value that the win's 0.1 deduction brings to exactly `after`, if there is one.
std::optional<float> meterBeforeWin(float after) {
    float up = after + 0.1f, down = up;
    for (int i = 0; i < 256; ++i, up = std::nextafter(up, 2.0f), down = std::nextafter(down, 0.0f)) {
        if (up - 0.1f == after) return up;
        if (down - 0.1f == after) return down;
    }
    return std::nullopt;
}

// Sets the meter so that the win leaves exactly `after`. Where no value minus 0.1 gives it
// (0.01 lies off the grid of such differences), the slider's lower end holds the meter there.
void meterForWin(const Level& level, float after) {
    if (auto before = meterBeforeWin(after)) {
        level.setMeter(*before);
        return;
    }
    level.object("Ui/Hud/Meter").getComponent<croc::Slider>()->setMinValue(after);
    level.setMeter(after);
}

// A dismissed level 2 of environment 1, a second into play.
Level playing(LevelOptions options = {}) {
    if (options.keys.empty()) options.keys = {{"env", 1}, {"LevelNumber", 2}, {"LevelNumber1", 1}};
    Level level = makeLevel(options);
    level.world->frame();
    mange_quorvin::manageobject->instremove();
    level.world->step(1);
    level.ads->clearCalls();
    return level;
}

void emptyTheMeter(const Level& level) {
    level.setMeter(0.005f);
    level.world->frame();
}

struct Band {
    const char* name;
    float after;  // meter after the win's deduction
    int stars;    // 0: no band
    int added;
    const char* bonus;
};

class StarBandTest : public ::testing::TestWithParam<Band> {};

TEST_P(StarBandTest, RatesTheWinFromTheMeter) {
    const Band& c = GetParam();
    Level level = playing({.keys = {{"env", 1}, {"LevelNumber", 4}, {"LevelNumber1", 1}, {"score", 300}}});
    meterForWin(level, c.after);
    outcome().EndCanWin();

    ASSERT_EQ(level.meter(), c.after);
    EXPECT_EQ(outcome().StarNumber, c.stars);
    EXPECT_EQ(level.key("score"), 300 + c.added);
    EXPECT_EQ(level.active("Ui/End/S1"), c.stars >= 1);
    EXPECT_EQ(level.active("Ui/End/S2"), c.stars >= 2);
    EXPECT_EQ(level.active("Ui/End/S3"), c.stars >= 3);
    EXPECT_EQ(level.text("Ui/End/Score"), c.stars > 0 ? "300" : "-");  // the score before this win's bonus
    EXPECT_EQ(level.text("Ui/End/Bonus"), c.bonus);
    // Both star keys take the stars, whichever environment was played.
    EXPECT_EQ(level.key("L4Star"), c.stars);
    EXPECT_EQ(level.key("L11Star"), c.stars);
    EXPECT_EQ(level.key("LevelNumber"), 5);  // the level advances even without a band
}

INSTANTIATE_TEST_SUITE_P(
    Meter, StarBandTest,
    ::testing::Values(Band{"Full", 0.9f, 3, 100, "100"}, Band{"ThreeStars", 0.75f, 3, 100, "100"},
                      Band{"JustAbovePointSix", 0.6001f, 3, 100, "100"},
                      Band{"ExactlyPointSix", 0.6f, 0, 0, "-"}, Band{"TwoStars", 0.45f, 2, 50, "75"},
                      Band{"JustAbovePointFifteen", 0.1501f, 2, 50, "75"},
                      Band{"ExactlyPointFifteen", 0.15f, 0, 0, "-"}, Band{"OneStar", 0.1f, 1, 25, "50"},
                      Band{"JustAbovePointZeroOne", 0.0101f, 1, 25, "50"},
                      Band{"ExactlyPointZeroOne", 0.01f, 0, 0, "-"}, Band{"Empty", 0.0f, 0, 0, "-"}),
    CaseName());

// A score at the top of its range stays there through a win's bonus, and the end
// screen's figure is the saved score less the bonus, as for any win.
TEST(ScriptHandler, AWinsBonusStopsAtTheHighestScore) {
    for (int score : {INT_MAX - 10, INT_MAX}) {
        SCOPED_TRACE(score);
        Level level =
            playing({.keys = {{"env", 1}, {"LevelNumber", 4}, {"LevelNumber1", 1}, {"score", score}}});
        meterForWin(level, 0.75f);
        outcome().EndCanWin();
        EXPECT_EQ(level.key("score"), INT_MAX);
        EXPECT_EQ(level.text("Ui/End/Score"), std::to_string(INT_MAX - 100));
        EXPECT_EQ(level.key("LevelNumber"), 5);
    }
}

// A win in no band keeps the scene's StarNumber and writes the figures by it.
TEST(ScriptHandler, NoBandKeepsTheScenesStarNumber) {
    Level level = playing(
        {.keys = {{"env", 1}, {"LevelNumber", 3}, {"LevelNumber1", 1}, {"score", 80}}, .starNumber = 2});
    meterForWin(level, 0.6f);
    outcome().EndCanWin();
    EXPECT_EQ(outcome().StarNumber, 2);
    EXPECT_EQ(level.key("score"), 80);
    EXPECT_EQ(level.text("Ui/End/Score"), "30");
    EXPECT_EQ(level.text("Ui/End/Bonus"), "75");
    EXPECT_FALSE(level.active("Ui/End/S1"));
    EXPECT_EQ(level.key("L3Star"), 2);
}

struct Advance {
    const char* name;
    int env, levelNumber, levelNumber1;
    const char* key1;  // environment-1 star key written, "" for none
    const char* key2;  // environment-2 star key written
    int levelNumberAfter, levelNumber1After;
    bool lastLevel;
};

class AdvanceTest : public ::testing::TestWithParam<Advance> {};

TEST_P(AdvanceTest, RecordsTheStarsAndAdvancesTheLevelKey) {
    const Advance& c = GetParam();
    Level level =
        playing({.keys = {{"env", c.env}, {"LevelNumber", c.levelNumber}, {"LevelNumber1", c.levelNumber1}}});
    level.setMeter(0.85f);
    outcome().EndCanWin();
    if (*c.key1 != 0) {
        EXPECT_EQ(level.key(c.key1), 3);
    }
    if (*c.key2 != 0) {
        EXPECT_EQ(level.key(c.key2), 3);
    }
    int starKeys = 0;
    for (const auto& [key, value] : level.world->settings().entries())
        if (key.front() == 'L' && key.back() == 'r' && key.find("Star") != std::string::npos) ++starKeys;
    EXPECT_EQ(starKeys, (*c.key1 != 0) + (*c.key2 != 0));
    EXPECT_EQ(level.key("LevelNumber"), c.levelNumberAfter);
    EXPECT_EQ(level.key("LevelNumber1"), c.levelNumber1After);

    level.world->step(0.95);
    EXPECT_EQ(level.world->sceneName(), "gamplay");
    level.world->step(0.1);
    EXPECT_EQ(level.world->sceneName(), c.lastLevel ? "PlayScreen1" : "gamplay");
    if (c.lastLevel) {
        EXPECT_FLOAT_EQ(level.world->clock().timeScale(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, AdvanceTest,
    ::testing::Values(Advance{"Env1Level4", 1, 4, 1, "L4Star", "L11Star", 5, 1, false},
                      Advance{"Env2Level7", 2, 1, 7, "L1Star", "L71Star", 1, 8, false},
                      Advance{"Env1Level9ReachesTen", 1, 9, 1, "L9Star", "L11Star", 10, 1, true},
                      Advance{"Env1Level10StaysTen", 1, 10, 1, "L10Star", "L11Star", 10, 1, true},
                      Advance{"Env2Level9ReachesTen", 2, 1, 9, "L1Star", "L91Star", 1, 10, true},
                      Advance{"Env2Level10StaysTen", 2, 1, 10, "L1Star", "L101Star", 1, 10, true},
                      Advance{"Env1RaceLevelOutOfRange", 1, 12, 1, "", "L11Star", 12, 1, false},
                      Advance{"Env1LevelZeroBecomesOne", 1, 0, 0, "", "", 1, 0, false},
                      Advance{"Env3AdvancesNothing", 3, 4, 2, "L4Star", "L21Star", 4, 2, false}),
    CaseName());

TEST(ScriptHandler, LevelTwoWritesItsStarsToTheLog) {
    Level level = playing();
    level.setMeter(0.55f);
    outcome().EndCanWin();
    EXPECT_EQ(level.world->log().count("L2Star   2"), 1u);
}

TEST(ScriptHandler, WinTimeline) {
    Level level = playing({.keys = {{"env", 2}, {"LevelNumber", 1}, {"LevelNumber1", 3}, {"score", 10}}});
    level.ads->clearCalls();
    mange_quorvin& m = *mange_quorvin::manageobject;
    ASSERT_TRUE(m.tim);
    level.setMeter(0.5f);
    outcome().EndCanWin();
    // 0 s: stars, score, keys, the meter stopped, controls and extras gone.
    EXPECT_FALSE(m.tim);
    EXPECT_FALSE(thirdpe::win1);
    EXPECT_FALSE(level.layerOn("Ui/Mobile"));
    EXPECT_FALSE(level.active("Extra"));
    EXPECT_EQ(level.key("score"), 60);
    EXPECT_EQ(level.key("L31Star"), 2);
    EXPECT_EQ(level.key("LevelNumber1"), 4);
    const float stopped = level.meter();
    EXPECT_FLOAT_EQ(stopped, 0.4f);

    level.world->step(0.95);
    EXPECT_FALSE(level.active("Ui/End/Success"));
    level.world->step(0.1);  // 1 s
    EXPECT_TRUE(level.active("Ui/End/Success"));
    level.world->step(2.9);
    EXPECT_FALSE(level.layerOn("Ui/End"));
    EXPECT_FLOAT_EQ(volume(level), 1);
    level.world->step(0.1);  // 4 s: the completed screen
    EXPECT_TRUE(level.layerOn("Ui/End"));
    EXPECT_TRUE(level.active("Ui/End/Complete"));
    EXPECT_FALSE(level.active("Ui/End/Failed"));
    EXPECT_FLOAT_EQ(volume(level), 0);
    EXPECT_TRUE(level.active("Ui/Loading"));
    EXPECT_FALSE(level.active("Thir"));
    EXPECT_TRUE(level.ads->calls().empty());
    level.world->step(1);  // 5 s: the ads
    EXPECT_EQ(level.ads->count("showBanner(top center)"), 1u);
    EXPECT_EQ(level.ads->count("showInterstitial"), 1u);
    EXPECT_TRUE(level.active("Ui/Loading"));
    level.world->step(1);  // 6 s
    EXPECT_FALSE(level.active("Ui/Loading"));
    EXPECT_FLOAT_EQ(level.meter(), stopped);  // the meter stood still throughout
}

TEST(ScriptHandler, StarsSwitchOffAsTheMeterFalls) {
    const struct {
        float meter;
        bool star1, star2, star3;
    } cases[] = {{0.6f, true, true, true},      {0.5999f, true, true, false}, {0.15f, true, true, false},
                 {0.1499f, true, false, false}, {0.01f, true, false, false},  {0.0099f, false, false, false}};
    Level level = playing();
    for (const auto& c : cases) {
        level.setMeter(c.meter);
        level.world->frame();
        EXPECT_EQ(level.imageOn("Ui/Hud/Star1"), c.star1) << c.meter;
        EXPECT_EQ(level.imageOn("Ui/Hud/Star2"), c.star2) << c.meter;
        EXPECT_EQ(level.imageOn("Ui/Hud/Star3"), c.star3) << c.meter;
        EXPECT_EQ(script_handler::fail, c.meter < 0.01f) << c.meter;
    }
    // Stars switched off stay off when the meter rises again.
    level.setMeter(1);
    level.world->frame();
    EXPECT_FALSE(level.imageOn("Ui/Hud/Star3"));
}

TEST(ScriptHandler, AdvancesTheRunningGameTimeTheMenuKeeps) {
    Level level = playing();
    const float before = Main_Menu::intime;
    level.world->clock().setTimeScale(0.5f);
    level.world->step(2.0);
    EXPECT_NEAR(Main_Menu::intime - before, 1.0f, 0.02f);
}

TEST(ScriptHandler, FailTimeline) {
    Level level = playing({.keys = {{"env", 1}, {"LevelNumber", 2}, {"score", 125}}});
    emptyTheMeter(level);
    // 0 s: the crocodile dies, the death camera shows, "fail" is logged once.
    EXPECT_TRUE(script_handler::fail);
    EXPECT_EQ(level.world->log().count("fail"), 1u);
    EXPECT_TRUE(dying(level));
    EXPECT_TRUE(level.active("DeathCam"));
    EXPECT_FALSE(level.active("GameCam"));
    EXPECT_FALSE(level.layerOn("Ui/End"));

    level.world->step(4.9);
    EXPECT_FALSE(level.layerOn("Ui/End"));
    level.world->step(0.15);  // 5 s: the failed screen
    EXPECT_TRUE(level.layerOn("Ui/End"));
    EXPECT_TRUE(level.active("Ui/End/Failed"));
    EXPECT_FALSE(level.active("Ui/End/Complete"));
    EXPECT_EQ(level.text("Ui/End/Score"), "125");
    EXPECT_FLOAT_EQ(volume(level), 0);
    EXPECT_FALSE(level.layerOn("Ui/Mobile"));
    EXPECT_FALSE(level.active("Extra"));
    EXPECT_FALSE(level.active("ThirdCam"));
    EXPECT_FALSE(level.active("Thir"));
    EXPECT_TRUE(level.active("Ui/Loading"));
    EXPECT_TRUE(level.ads->calls().empty());
    level.world->step(1);  // 6 s: the ads
    EXPECT_EQ(level.ads->count("showBanner(top center)"), 1u);
    EXPECT_EQ(level.ads->count("showInterstitial"), 1u);
    EXPECT_TRUE(level.active("Ui/Loading"));
    level.world->step(1);  // 7 s
    EXPECT_FALSE(level.active("Ui/Loading"));

    level.world->step(20);
    EXPECT_EQ(level.world->log().count("fail"), 1u);  // the fail path started once
    EXPECT_TRUE(level.engineLines().empty());
}

// A win within the 5 s of dying: both screens open, the ads run once.
TEST(ScriptHandler, AdsRunOncePerLevel) {
    Level level = playing();
    emptyTheMeter(level);
    level.world->step(2);
    level.setMeter(0.3f);
    outcome().EndCanWin();
    level.world->step(10);
    EXPECT_TRUE(level.active("Ui/End/Complete"));  // the completed screen opened last, at 6 s
    EXPECT_FALSE(level.active("Ui/End/Failed"));
    EXPECT_EQ(level.ads->count("showBanner(top center)"), 1u);
    EXPECT_EQ(level.ads->count("showInterstitial"), 1u);
    EXPECT_FALSE(level.active("Ui/Loading")) << "the curtain lifts off the second screen too";
}

TEST(ScriptHandler, ReviveUndoesTheFail) {
    Level level = playing();
    emptyTheMeter(level);
    level.world->step(8);
    ASSERT_TRUE(level.active("Ui/End/Failed"));
    level.world->clock().setTimeScale(0.000001f);
    level.ads->clearCalls();

    ASSERT_TRUE(level.object("Ui/End/Revive").getComponent<croc::Button>() != nullptr);
    EXPECT_TRUE(level.world->callOperation(outcome(), "reward12"));
    EXPECT_FLOAT_EQ(level.world->clock().timeScale(), 1);
    EXPECT_FALSE(level.layerOn("Ui/End"));
    EXPECT_FLOAT_EQ(volume(level), 1);
    EXPECT_FLOAT_EQ(level.meter(), 1);
    EXPECT_TRUE(level.imageOn("Ui/Hud/Star1"));
    EXPECT_TRUE(level.imageOn("Ui/Hud/Star2"));
    EXPECT_TRUE(level.imageOn("Ui/Hud/Star3"));
    EXPECT_FALSE(level.active("Ui/End/Failed"));
    EXPECT_FALSE(level.active("Ui/End/Complete"));
    EXPECT_TRUE(level.layerOn("Ui/Mobile"));
    EXPECT_FALSE(dying(level));
    EXPECT_FALSE(level.active("DeathCam"));
    EXPECT_TRUE(level.active("GameCam"));
    EXPECT_FALSE(script_handler::fail);
    // Not brought back by the revive.
    EXPECT_FALSE(level.active("Extra"));
    EXPECT_FALSE(level.active("ThirdCam"));
    EXPECT_FALSE(level.active("Thir"));

    // The meter falls again and the next empty meter fails the level again, without ads.
    level.world->step(10);
    EXPECT_NEAR(level.meter(), 0.9, 0.001);
    emptyTheMeter(level);
    EXPECT_EQ(level.world->log().count("fail"), 2u);
    EXPECT_TRUE(dying(level));
    level.world->step(8);
    EXPECT_TRUE(level.active("Ui/End/Failed"));
    EXPECT_TRUE(level.ads->calls().empty());
}

TEST(ScriptHandler, ANewLevelStartsWithTheFailGuardClear) {
    Level level = playing();
    emptyTheMeter(level);
    ASSERT_TRUE(script_handler::fail);
    level.world->reloadScene();
    level.world->frame();
    EXPECT_FALSE(script_handler::fail);
    mange_quorvin::manageobject->instremove();
    emptyTheMeter(level);
    EXPECT_TRUE(script_handler::fail);
    EXPECT_EQ(level.world->log().count("fail"), 2u);
}

TEST(ScriptHandler, StoresItselfAndClearsItsAdsFlagWhenStarted) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}});
    croc::Handle<script_handler> first = script_handler::game;
    ASSERT_TRUE(first.valid());
    EXPECT_EQ(first.get(), level.object("Outcome").getComponent<script_handler>());
    first->winad();
    EXPECT_EQ(level.ads->count("showInterstitial"), 1u);
    level.world->reloadScene();
    level.world->frame();
    EXPECT_FALSE(first.valid());
    ASSERT_TRUE(script_handler::game.valid());
    level.ads->clearCalls();
    script_handler::game->winad();  // a new level's ads run again
    EXPECT_EQ(level.ads->count("showInterstitial"), 1u);
}

// A scene without a crocodile (a machine level) fails without the crocodile's
// steps: no death camera, no fault, and the failed screen opens; a revive
// brings the level back the same way.
TEST(ScriptHandler, FailAndReviveWithoutACrocodile) {
    Level level = playing({.keys = {{"env", 1}, {"LevelNumber", 2}}, .crocodile = false});
    emptyTheMeter(level);
    EXPECT_TRUE(script_handler::fail);
    EXPECT_EQ(level.world->log().count("fail"), 1u);
    EXPECT_FALSE(level.active("DeathCam"));
    EXPECT_TRUE(level.active("GameCam"));
    level.world->step(5.1);
    EXPECT_TRUE(level.active("Ui/End/Failed"));

    EXPECT_TRUE(level.world->callOperation(outcome(), "reward12"));
    EXPECT_FALSE(script_handler::fail);
    EXPECT_FLOAT_EQ(level.meter(), 1);
    EXPECT_TRUE(level.layerOn("Ui/Mobile"));
    EXPECT_FALSE(level.active("DeathCam"));
    EXPECT_TRUE(level.engineLines().empty());
}

struct MachineWin {
    const char* name;
    int env, levelNumber, levelNumber1;
    int levelNumberAfter;
};

class MachineWinTest : public ::testing::TestWithParam<MachineWin> {};

// Without a crocodile a win advances LevelNumber up to 20 whatever env holds,
// leaves LevelNumber1 alone, writes no star key and never jumps to the levels.
TEST_P(MachineWinTest, AdvancesLevelNumberUpToTwentyAndKeepsNoStars) {
    const MachineWin& c = GetParam();
    Level level = playing({.keys = {{"env", c.env},
                                    {"LevelNumber", c.levelNumber},
                                    {"LevelNumber1", c.levelNumber1},
                                    {"score", 40}},
                           .crocodile = false});
    level.setMeter(1);
    outcome().EndCanWin();
    EXPECT_EQ(level.key("LevelNumber"), c.levelNumberAfter);
    EXPECT_EQ(level.key("LevelNumber1"), c.levelNumber1);
    EXPECT_EQ(outcome().StarNumber, 3);
    EXPECT_EQ(level.key("score"), 140);
    for (const auto& [key, value] : level.world->settings().entries())
        EXPECT_EQ(key.find("Star"), std::string::npos) << key << " written";

    level.world->step(4.1);
    EXPECT_EQ(level.world->sceneName(), "gamplay");
    EXPECT_TRUE(level.layerOn("Ui/End"));
    EXPECT_TRUE(level.active("Ui/End/Complete"));
    EXPECT_TRUE(level.engineLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Levels, MachineWinTest,
                         ::testing::Values(MachineWin{"Level2", 1, 2, 1, 3},
                                           MachineWin{"Level9PassesTheHuntsLast", 1, 9, 1, 10},
                                           MachineWin{"Level10GoesOn", 1, 10, 1, 11},
                                           MachineWin{"Level13InEnv2", 2, 13, 5, 14},
                                           MachineWin{"Level19ReachesTwenty", 0, 19, 0, 20},
                                           MachineWin{"Level20StaysTwenty", 1, 20, 1, 20},
                                           MachineWin{"LevelZeroBecomesOne", 0, 0, 0, 1}),
                         CaseName());

TEST(ScriptHandler, WithoutALevelManagerTheWinAborts) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}, .levelManager = false});
    level.world->log().clear();
    EXPECT_FALSE(level.world->callOperation(outcome(), "EndCanWin"));
    EXPECT_EQ(level.key("LevelNumber"), 2);
    EXPECT_FALSE(level.active("Extra"));  // steps before the meter ran
    const auto lines = level.engineLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "script_handler on 'Outcome' in EndCanWin: a missing mange_quorvin reference");
}

}  // namespace
}  // namespace croc::game::test
