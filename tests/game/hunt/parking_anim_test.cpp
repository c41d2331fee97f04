// The intro camera hand-over: it waits while the flight's animator is off,
// hands the controls and the play camera over in one frame once the flight
// reaches "New State", and only once a level.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/hunt/mange_quorvin.hpp"
#include "game/hunt/parking_anim.hpp"
#include "tests/game/hunt/level_fixture.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

struct HandOver {
    bool rcc, rcccam, introActive, introAnimator, mobilecon, cam2;
    friend bool operator==(const HandOver&, const HandOver&) = default;
};

HandOver state(const Level& level) {
    return {level.layerOn("Ui/Controls"), level.active("ThirdCam"),
            level.active("IntroCam"),     level.object("IntroCam").getComponent<croc::Animator>()->enabled(),
            level.layerOn("Ui/Mobile"),   level.object("PlayCam").getComponent<croc::Camera>()->enabled()};
}

constexpr HandOver waiting{false, false, true, false, false, false};
constexpr HandOver flying{false, false, true, true, false, false};
constexpr HandOver handedOver{true, true, false, false, true, true};

Level levelTwo() {
    return makeLevel({.keys = {{"env", 1}, {"LevelNumber", 2}}});
}

TEST(ParkingAnim, StartSwitchesTheControlsLayerOff) {
    Level level = levelTwo();
    EXPECT_TRUE(level.layerOn("Ui/Controls"));  // as the scene has it
    level.world->frame();
    EXPECT_EQ(state(level), waiting);
}

TEST(ParkingAnim, HandsOverInOneFrameWhenTheFlightEnds) {
    Level level = levelTwo();
    level.world->step(3);
    EXPECT_EQ(state(level), waiting);
    mange_quorvin::manageobject->instremove();
    level.world->frame();
    EXPECT_EQ(state(level), flying);

    // Frame by frame: every part of the hand-over changes in the same frame, after the flight's end.
    croc::Animator& intro = *level.object("IntroCam").getComponent<croc::Animator>();
    int frames = 0;
    bool sawEndState = false;
    while (state(level) == flying && frames < 600) {
        sawEndState = sawEndState || intro.currentStateName() == ParkingAnim::endState;
        level.world->frame();
        ++frames;
    }
    EXPECT_EQ(state(level), handedOver);
    EXPECT_TRUE(sawEndState);
    EXPECT_NEAR(frames / 60.0, introFlight, 0.05);
    EXPECT_EQ(intro.currentStateName(), ParkingAnim::endState);
    EXPECT_TRUE(level.engineLines().empty());
}

TEST(ParkingAnim, HandsOverOnlyOnce) {
    Level level = levelTwo();
    mange_quorvin::manageobject->instremove();
    level.world->step(introFlight + 0.5);
    ASSERT_EQ(state(level), handedOver);
    // Switch the pieces back off: nothing switches them on again.
    level.object("Ui/Controls").getComponent<croc::UiLayer>()->setEnabled(false);
    level.object("Ui/Mobile").getComponent<croc::UiLayer>()->setEnabled(false);
    level.object("PlayCam").getComponent<croc::Camera>()->setEnabled(false);
    level.world->step(5);
    EXPECT_FALSE(level.layerOn("Ui/Controls"));
    EXPECT_FALSE(level.layerOn("Ui/Mobile"));
    EXPECT_FALSE(level.object("PlayCam").getComponent<croc::Camera>()->enabled());
}

// The animator already in "New State" but switched off: nothing happens until it is on.
TEST(ParkingAnim, WaitsWhileTheAnimatorIsOff) {
    Level level = levelTwo();
    croc::Animator& intro = *level.object("IntroCam").getComponent<croc::Animator>();
    ASSERT_TRUE(intro.play(ParkingAnim::endState));
    level.world->step(2);
    EXPECT_EQ(intro.currentStateName(), ParkingAnim::endState);
    EXPECT_EQ(state(level), waiting);
    intro.setEnabled(true);
    level.world->frame();
    EXPECT_EQ(state(level), handedOver);
}

TEST(ParkingAnim, ANewLevelWaitsAgain) {
    Level level = levelTwo();
    mange_quorvin::manageobject->instremove();
    level.world->step(introFlight + 0.5);
    ASSERT_EQ(state(level), handedOver);
    level.world->reloadScene();
    level.world->step(5);
    EXPECT_EQ(state(level), waiting);
    mange_quorvin::manageobject->instremove();
    level.world->step(introFlight + 0.5);
    EXPECT_EQ(state(level), handedOver);
}

TEST(ParkingAnim, MapButtonDoesNothing) {
    Level level = levelTwo();
    level.world->frame();
    ParkingAnim& p = *level.object("IntroCam").getComponent<ParkingAnim>();
    EXPECT_TRUE(level.world->callOperation(p, "MapBtn"));
    EXPECT_EQ(state(level), waiting);
}

// A parking level has no level manager: the hand-over's own steps are all it needs, with no fault.
TEST(ParkingAnim, WithoutALevelManagerTheHandOverCompletesWithoutAFault) {
    auto world = croc::test::worldWithScene(R"({
      "assets": { "controllers": { "intro": { "default": "New State", "states": [ { "name": "New State" } ] } } },
      "objects": [
        { "name": "Intro", "components": [ { "type": "Animator", "fields": { "controller": "intro" } },
                                          { "type": "ParkingAnim", "fields": { "rcc": "Controls", "rcccam": "Cam" } } ] },
        { "name": "Controls", "components": [ { "type": "UiLayer" } ] },
        { "name": "Cam", "active": false } ] })");
    world->frame();
    EXPECT_TRUE(world->findPath("Controls")->getComponent<croc::UiLayer>()->enabled());
    EXPECT_TRUE(world->findPath("Cam")->activeInHierarchy());
    EXPECT_FALSE(world->findPath("Intro")->activeInHierarchy());
    EXPECT_FALSE(world->findPath("Intro")->getComponent<croc::Animator>()->enabled());
    world->step(1);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

}  // namespace
}  // namespace croc::game::test
