// The hunt level manager: the level and instruction panel chosen for each
// environment and level key, the dismissal, the hunger meter's clock and
// warning, the loading picture, and faults of the scene data.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/thirdpe.hpp"
#include "tests/game/hunt/level_fixture.hpp"

namespace croc::game::test {
namespace {

// One row of keys and scene fields with the level they should lead to. Environment 1 reads
// LevelNumber and shows index n - 1; environment 2 reads LevelNumber1 and shows index n + 9. In
// both, n from 1 to 10 is valid and anything else shows nothing.
struct LevelChoice {
    const char* name;
    int env;
    int levelNumber;
    int levelNumber1;
    // When set, levelnumber is written over the LevelNumber key in environments 1 and 2.
    // Environment 2 still chooses by LevelNumber1, so there the write does not change the level
    // shown.
    bool levelset;
    int levelnumber;
    int shown;  // index of the level set-up and instruction panel shown, -1 for none
    // True for the first level of environments 1 and 2: the instruction frame and the sprint arrow
    // show, and the joystick is hidden.
    bool tutorial;
    // LevelNumber after the first frame, which differs from the value before only where levelset
    // caused a write.
    int levelNumberAfter;
};

class LevelChoiceTest : public ::testing::TestWithParam<LevelChoice> {};

TEST_P(LevelChoiceTest, ShowsTheEnvironmentsWorldLevelAndInstructions) {
    const LevelChoice& c = GetParam();
    LevelOptions options;
    options.keys = {{"env", c.env}, {"LevelNumber", c.levelNumber}, {"LevelNumber1", c.levelNumber1}};
    options.levelset = c.levelset;
    options.levelnumber = c.levelnumber;
    Level level = makeLevel(options);
    level.world->frame();

    // Goes through all twenty, so a second set-up or panel left on fails as well as a missing one.
    // With shown at -1, every one must be off.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(level.active(levelPath(i)), i == c.shown) << "level set-up " << i;
        EXPECT_EQ(level.active(panelPath(i)), i == c.shown) << "instruction panel " << i;
    }
    EXPECT_EQ(level.active("Env1"), c.env == 1);
    EXPECT_EQ(level.active("Env2"), c.env == 2);
    EXPECT_TRUE(level.active("Terrain"));
    // The intro camera comes on only together with a level; the terrain above is on even when no
    // level fits.
    EXPECT_EQ(level.active("IntroCam"), c.shown >= 0);
    EXPECT_EQ(level.active("Ui/Instructions/Frame"), c.tutorial);
    EXPECT_EQ(level.active("Ui/Mobile/Joystick"), !c.tutorial);
    EXPECT_EQ(level.active("Ui/Mobile/JoystickImage"), !c.tutorial);
    EXPECT_EQ(level.active("Ui/Mobile/Arrow2Sprint"), c.tutorial);
    EXPECT_FALSE(level.active("Humans"));
    EXPECT_FALSE(level.active("Animals"));
    EXPECT_FALSE(level.active("Ui/Hud/Loadi"));
    EXPECT_EQ(level.key("LevelNumber"), c.levelNumberAfter);
    EXPECT_EQ(level.key("LevelNumber1"), c.levelNumber1);
    EXPECT_FLOAT_EQ(level.meter(), 1);
    // The streamed text is evaluated only when the check fails, that is when there is a line, so
    // front() is not called on an empty list.
    EXPECT_TRUE(level.engineLines().empty()) << level.engineLines().front();
}

// Env1Level10 gives 10 - 1 = 9 and Env2Level7 gives 7 + 9 = 16. LevelsetEnv1OutOfRange stores 15
// in the key although no level fits it, and LevelsetEnv3WritesNothing keeps the 2 it began with.
INSTANTIATE_TEST_SUITE_P(
    Keys, LevelChoiceTest,
    ::testing::Values(LevelChoice{"Env1Level1", 1, 1, 1, false, 0, 0, true, 1},
                      LevelChoice{"Env1Level4", 1, 4, 1, false, 0, 3, false, 4},
                      LevelChoice{"Env1Level10", 1, 10, 1, false, 0, 9, false, 10},
                      LevelChoice{"Env1Level0", 1, 0, 1, false, 0, -1, false, 0},
                      LevelChoice{"Env1Level11", 1, 11, 1, false, 0, -1, false, 11},
                      LevelChoice{"Env1RaceLevel12", 1, 12, 1, false, 0, -1, false, 12},
                      LevelChoice{"Env1Negative", 1, -3, 1, false, 0, -1, false, -3},
                      LevelChoice{"Env2Level1", 2, 1, 1, false, 0, 10, true, 1},
                      LevelChoice{"Env2Level7", 2, 1, 7, false, 0, 16, false, 1},
                      LevelChoice{"Env2Level10", 2, 5, 10, false, 0, 19, false, 5},
                      LevelChoice{"Env2Level11", 2, 1, 11, false, 0, -1, false, 1},
                      LevelChoice{"Env2Level0", 2, 3, 0, false, 0, -1, false, 3},
                      LevelChoice{"Env3", 3, 1, 1, false, 0, -1, false, 1},
                      LevelChoice{"Env0", 0, 1, 1, false, 0, -1, false, 1},
                      LevelChoice{"LevelsetEnv1", 1, 1, 1, true, 4, 3, false, 4},
                      LevelChoice{"LevelsetEnv1OutOfRange", 1, 2, 1, true, 15, -1, false, 15},
                      LevelChoice{"LevelsetEnv2FollowsLevelNumber1", 2, 1, 7, true, 4, 16, false, 4},
                      LevelChoice{"LevelsetEnv3WritesNothing", 3, 2, 1, true, 4, -1, false, 2}),
    CaseName());

// The first checks run before any frame, so the static handle is already usable once the scene has
// loaded.
TEST(MangeQuorvin, StoresItselfAndStartsStill) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 3}}});
    mange_quorvin& m = *level.object("Manager").getComponent<mange_quorvin>();
    EXPECT_EQ(mange_quorvin::manageobject.get(), &m);
    EXPECT_FALSE(m.tim);
    EXPECT_FALSE(level.object("IntroCam").getComponent<croc::Animator>()->enabled());
    level.world->step(20);
    EXPECT_FLOAT_EQ(level.meter(), 1);  // the instructions are still up
    // The tolerance allows for the last frame carrying the count slightly past 7.
    EXPECT_NEAR(m.timerr, 7, 0.02);     // counted up to 7 and no further
}

TEST(MangeQuorvin, DismissalLetsThePreyOutAndStartsTheFlight) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 3}}});
    // A static that other code may have left true, so it is cleared to tie the later check to the
    // dismissal.
    thirdpe::win1 = false;
    level.world->frame();
    // Half speed, so that the scale of 1 below can come only from the dismissal.
    level.world->clock().setTimeScale(0.5f);
    // Goes through the real button, which also covers the binding from the panel to instremove.
    // LevelNumber 3 shows index 2, hence panel 2.
    ASSERT_TRUE(level.object(panelPath(2) + "/Dismiss").getComponent<croc::Button>()->press());

    mange_quorvin& m = *mange_quorvin::manageobject;
    EXPECT_TRUE(level.active("Ui/Hud/TimeButtons"));
    EXPECT_TRUE(thirdpe::win1);
    EXPECT_TRUE(level.active("Ui/Hud/Loadi"));
    EXPECT_TRUE(m.tim);
    for (int i = 0; i < 20; ++i)
        EXPECT_FALSE(level.active(panelPath(i))) << i;
    EXPECT_TRUE(level.active(levelPath(2)));  // the set-up stays
    EXPECT_FLOAT_EQ(level.world->clock().timeScale(), 1);
    // Needs both the active object and the enabled component, so it shows that the two switches
    // holding back the flight are on.
    EXPECT_TRUE(level.object("IntroCam").getComponent<croc::Animator>()->isActiveAndEnabled());
    EXPECT_TRUE(level.active("Humans"));
    EXPECT_TRUE(level.active("Animals"));
}

// The meter starts to fall only when both the dismissal and the 6 s mark have come.
struct MeterClock {
    const char* name;
    // Where the manager's count begins. A start of 7 is already past the 6 s mark, which leaves
    // the dismissal as the only condition.
    float timerr;      // scene value
    double dismissAt;  // seconds after the scene started; < 0: never
    double checkAt;    // seconds after the scene started
    float expectedMeter;
};

class MeterClockTest : public ::testing::TestWithParam<MeterClock> {};

// The meter loses 0.01 per second from the later of the two conditions. Dismissed at 2 s it waits
// until 6 s, and at 16 s it has fallen for 10 s, to 0.9. Dismissed at 8 s it falls from there and
// reaches 0.9 at 18 s.
TEST_P(MeterClockTest, FallsByOneHundredthPerSecondOnceRunning) {
    const MeterClock& c = GetParam();
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}, .timerr = c.timerr});
    double now = 0;
    if (c.dismissAt >= 0) {
        level.world->step(c.dismissAt);
        now = c.dismissAt;
        mange_quorvin::manageobject->instremove();
    }
    // checkAt counts from the start of the scene but step() takes a length, so the time already
    // spent is subtracted.
    level.world->step(c.checkAt - now);
    // At this rate 0.0005 is 0.05 s of falling, enough for the frame in which the fall begins.
    EXPECT_NEAR(level.meter(), c.expectedMeter, 0.0005);
}

// The last case falls from 6 s and would be empty at 106 s; half a second later the meter must
// stand at 0 and not below.
INSTANTIATE_TEST_SUITE_P(Timeline, MeterClockTest,
                         ::testing::Values(MeterClock{"EarlyDismissalWaitsForSixSeconds", 0, 2, 5.9, 1},
                                           MeterClock{"EarlyDismissalFallsFromSixSeconds", 0, 2, 16, 0.9f},
                                           MeterClock{"LateDismissalFallsFromTheDismissal", 0, 8, 18, 0.9f},
                                           MeterClock{"NoDismissalNoFall", 0, -1, 30, 1},
                                           MeterClock{"TimerrSevenFallsAtOnce", 7, 1, 11, 0.9f},
                                           MeterClock{"EmptiesInAHundredSeconds", 0, 0, 106.5, 0}),
                         CaseName());

// Pause (0.000001) and stop (0.0001) all but halt the count and the fall.
struct Freeze {
    const char* name;
    float scale;
    // True when the freeze comes from the manager's own stop(), in which case scale is what stop()
    // is expected to set.
    bool byStop;
};

class FreezeTest : public ::testing::TestWithParam<Freeze> {};

TEST_P(FreezeTest, TinyTimeScalesFreezeTheMeterAndItsClock) {
    const Freeze& c = GetParam();
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}});
    mange_quorvin& m = *mange_quorvin::manageobject;
    level.world->step(1);
    // Dismissed early, so that in the first freeze the 6 s mark is all that holds the meter back.
    m.instremove();
    auto freeze = [&] {
        if (c.byStop)
            m.stop();
        else
            level.world->clock().setTimeScale(c.scale);
        EXPECT_FLOAT_EQ(level.world->clock().timeScale(), c.scale);
    };

    freeze();  // before the 6 s mark: the clock barely moves
    const float clockBefore = m.timerr;
    // At the larger scale of 0.0001, 60 s of stepping amount to 0.006 s of game time, within the
    // 0.01 allowed below.
    level.world->step(60);
    EXPECT_NEAR(m.timerr, clockBefore, 0.01);
    EXPECT_FLOAT_EQ(level.meter(), 1);

    level.world->clock().setTimeScale(1);
    // With the first second, the count reaches about 11 s, 5 s past the mark, so the meter is near
    // 0.95. The limit of 0.97 confirms that it is really falling before the second freeze.
    level.world->step(10);
    const float running = level.meter();
    ASSERT_LT(running, 0.97f);
    freeze();  // while falling
    level.world->step(60);
    // 0.006 s of game time costs 0.00006 of the meter, just under the tolerance.
    EXPECT_NEAR(level.meter(), running, 1e-4);
    m.instremove();  // a dismissal sets the scale back to 1
    EXPECT_FLOAT_EQ(level.world->clock().timeScale(), 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, FreezeTest,
                         ::testing::Values(Freeze{"Pause", 0.000001f, false}, Freeze{"Stop", 0.0001f, true}),
                         CaseName());

// Built without the outcome component, so the manager alone responds when the meter is set to 0.
// Nothing is dismissed, so the meter stays where each case puts it.
TEST(MangeQuorvin, WarningShowsOnlyBelowPointTwo) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}, .outcome = false});
    // The order matters: the values cross 0.2 in both directions, so the warning must also go away
    // again. Exactly 0.2 does not count as low.
    const struct {
        float meter;
        bool warning;
    } cases[] = {{1, false}, {0.2f, false}, {0.19f, true}, {0.2001f, false}, {0.1999f, true}, {0, true}};
    for (const auto& c : cases) {
        level.setMeter(c.meter);
        level.world->frame();
        EXPECT_EQ(level.active("Ui/Hud/Warning"), c.warning) << "meter " << c.meter;
    }
}

TEST(MangeQuorvin, LoadingShowsForTheFirstSecond) {
    Level level = makeLevel({.keys = {{"env", 2}, {"LevelNumber1", 4}}});
    // Both are off in the scene data, so the manager has switched them on during loading, before
    // any frame runs.
    EXPECT_TRUE(level.active("Ui/Loading"));
    EXPECT_TRUE(level.layerOn("Ui/EndLoad"));
    // 0.95 s and then 1.05 s in total, close on either side of the one-second limit without
    // depending on the exact frame.
    level.world->step(0.95);
    EXPECT_TRUE(level.active("Ui/Loading"));
    EXPECT_TRUE(level.layerOn("Ui/EndLoad"));
    level.world->step(0.1);
    EXPECT_FALSE(level.active("Ui/Loading"));
    EXPECT_FALSE(level.layerOn("Ui/EndLoad"));
}

TEST(MangeQuorvin, CamstnlSwitchesOnTheControlsAndPlayCamera) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}});
    // The asserts pin the scene's starting state; without them the checks after camstnl could pass
    // with nothing switched.
    ASSERT_FALSE(level.layerOn("Ui/Mobile"));
    ASSERT_FALSE(level.object("PlayCam").getComponent<croc::Camera>()->enabled());
    mange_quorvin::manageobject->camstnl();
    EXPECT_TRUE(level.layerOn("Ui/Mobile"));
    EXPECT_TRUE(level.object("PlayCam").getComponent<croc::Camera>()->enabled());
}

TEST(MangeQuorvin, ReloadReplacesTheManagerAndStartsAgain) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}});
    // A handle and not a pointer, since the manager it refers to is gone after the reload and the
    // handle can still be asked whether it is valid.
    croc::Handle<mange_quorvin> first = mange_quorvin::manageobject;
    first->instremove();
    // Dismissed and 4 s past the 6 s mark, the meter has fallen to about 0.96, so the checks for
    // tim and a full meter show a real fresh start.
    level.world->step(10);
    level.world->reloadScene();
    level.world->frame();
    EXPECT_FALSE(first.valid());
    ASSERT_TRUE(mange_quorvin::manageobject.valid());
    EXPECT_FALSE(mange_quorvin::manageobject->tim);
    EXPECT_FLOAT_EQ(level.meter(), 1);
    EXPECT_TRUE(level.active(panelPath(1)));
}

// LevelNumber 2 needs panel 1, which a list of five still has, so the level starts normally. The
// dismissal goes through twenty panels and fails at index 5.
TEST(MangeQuorvin, ShortInstructionsAbortOnlyTheDismissal) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}, .instructionCount = 5});
    level.world->frame();
    mange_quorvin& m = *mange_quorvin::manageobject;
    // Called through the World, which catches the fault, logs it as an engine line and returns
    // false; the test can then look at how far the operation got.
    EXPECT_FALSE(level.world->callOperation(m, "instremove"));
    EXPECT_EQ(
        level.engineLines(),
        std::vector<std::string>{"mange_quorvin on 'Manager' in instremove: field 'instructions' has no "
                                 "element 5 (it has 5)"});
    // The steps before the fault ran; showing the prey, after it, did not.
    EXPECT_TRUE(m.tim);
    // Panel 1 lies before the missing element and was hidden already.
    EXPECT_FALSE(level.active(panelPath(1)));
    EXPECT_FALSE(level.active("Humans"));
    // The rest of the level goes on: the meter falls from the 6 s mark.
    level.world->step(16);
    // 16 s is 10 s past the mark, hence 0.9. The tolerance covers the extra frame run at the
    // start.
    EXPECT_NEAR(level.meter(), 0.9, 0.001);
}

TEST(MangeQuorvin, MissingIntroCameraIsNamedByItsField) {
    Level level = makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}});
    // Destroyed after the level was chosen, so the fault appears when instremove uses the camera.
    // The log names the array element, anicam[0], which tells which entry of the field is missing.
    level.world->destroy(level.object("IntroCam"));
    level.world->frame();
    mange_quorvin& m = *mange_quorvin::manageobject;
    EXPECT_FALSE(level.world->callOperation(m, "instremove"));
    EXPECT_EQ(level.engineLines(),
              std::vector<std::string>{"mange_quorvin on 'Manager' in instremove: field 'anicam[0]' is a "
                                       "missing SceneObject reference"});
}

}  // namespace
}  // namespace croc::game::test
