// The small site props: the helicopter's circle, the rock fall, the blinking
// arrows and the two camera switches.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/store/settings_store.hpp"
#include "game/props/arrowscrpt.hpp"
#include "game/props/camerasc.hpp"
#include "game/props/camlvl4.hpp"
#include "game/props/helicopter.hpp"
#include "game/props/rockfall.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// The level is stored before the world is built, so components can find it from the start. No
// frame has run on return: tests that need start-up work done run a frame or a step themselves.
std::unique_ptr<croc::World> open(const std::string& scene, int level = 1) {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;  // 50 frames a second
    o.settings = std::make_unique<croc::SettingsStore>();
    o.settings->set(keys::LevelNumber, level);
    return croc::test::worldWithScene(scene, std::move(o));
}

bool shown(croc::World& world, const char* path) {
    return croc::test::objectAt(world, path).activeSelf();
}

// ---- helicopter ----

TEST(Helicopter, CirclesThePivotAtItsSpeedAndIsBackAfterAFullTurn) {
    for (float speed : {90.0f, 45.0f, -60.0f}) {
        SCOPED_TRACE(speed);
        auto world = open(R"({ "objects": [ { "name": "Pivot", "position": [10, 3, 0] },
            { "name": "Heli", "position": [0, 8, 0], "components": [ { "type": "helicopter", "fields": {
                "CapsulePivot": "Pivot", "HeliSpeedAccMission": )" +
                          std::to_string(speed) + " } } ] } ] }");
        croc::Transform& heli = croc::test::objectAt(*world, "Heli").transform();
        // Speed is in degrees per second, so at 50 frames a second 90 degrees take 50 frames at
        // 90, 100 at 45 and 75 at -60. Rounding keeps a quotient just under a whole number from
        // losing a frame in the cast.
        const int quarter = static_cast<int>(std::lround(90 / std::abs(speed) * 50));
        world->frames(quarter);
        // A quarter turn about the pivot's upright: (-10, 0) from the pivot goes to (0, ±10).
        const float side = speed > 0 ? 10 : -10;
        // The pivot is at x = 10, so the offset (0, 10) lands at (10, 8, 10), or at (10, 8, -10)
        // for a negative speed. Height stays the helicopter's own 8, not the pivot's 3, and the
        // heading turns by the same angle.
        EXPECT_NEAR(heli.position().x, 10, 1e-3);
        EXPECT_NEAR(heli.position().y, 8, 1e-4);
        EXPECT_NEAR(heli.position().z, side, 1e-3);
        EXPECT_NEAR(heli.eulerAngles().y, speed > 0 ? 90 : 270, 1e-2);
        // Three more quarters complete 360 degrees, so an error made in each frame would add up
        // and show here.
        world->frames(3 * quarter);
        EXPECT_NEAR(heli.position().x, 0, 1e-3);
        EXPECT_NEAR(heli.position().z, 0, 1e-3);
    }
}

TEST(Helicopter, AtTheDefaultSpeedItHovers) {
    // A pivot is given, so the hover comes from the speed field being left out and not from a
    // missing pivot. The position is compared exactly: even rounding drift would fail.
    auto world = open(R"({ "objects": [ { "name": "Pivot", "position": [10, 0, 0] },
        { "name": "Heli", "position": [0, 8, 0], "components": [ { "type": "helicopter", "fields": {
            "CapsulePivot": "Pivot" } } ] } ] })");
    world->frames(100);
    EXPECT_EQ(croc::test::objectAt(*world, "Heli").transform().position(), Vec3(0, 8, 0));
}

// ---- rockfall ----

const char* pass = R"({ "objects": [
    { "name": "Rocks" }, { "name": "Gate" },
    { "name": "Trigger", "components": [ { "type": "rockfall", "fields": { "Rocklvl1": "Rocks", "gate": "Gate" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } } ] },
    { "name": "Truck", "tag": "Player", "position": [0, 0, 40], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "Cow", "tag": "cow", "position": [0, 0, -40], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] } ] })";

TEST(Rockfall, ThePlayerPassingDropsTheRocksOnceAndOpensTheGate) {
    auto world = open(pass);
    // The scene loads Rocks active, so this first frame is what hides them.
    world->frame();
    EXPECT_FALSE(shown(*world, "Rocks")) << "hidden when started";
    EXPECT_TRUE(shown(*world, "Gate"));

    // The cow reaches the trigger with a collider of its own, so its tag is what rules it out. It
    // stays there for the rest of the test.
    croc::test::objectAt(*world, "Cow").transform().setPosition({0, 0, 0});
    world->frames(3);
    EXPECT_FALSE(shown(*world, "Rocks"));
    EXPECT_TRUE(shown(*world, "Trigger"));

    croc::test::objectAt(*world, "Truck").transform().setPosition({0, 0, 0});
    world->frames(2);
    EXPECT_TRUE(shown(*world, "Rocks"));
    EXPECT_FALSE(shown(*world, "Gate"));
    EXPECT_FALSE(shown(*world, "Trigger"));

    // Rocks cleared and the gate back by the scene: the spent trigger does nothing more.
    croc::test::objectAt(*world, "Rocks").setActive(false);
    croc::test::objectAt(*world, "Gate").setActive(true);
    // Moving out and back gives a fresh entry, which a truck left inside would not. Rocks and gate
    // were just set opposite to what the trigger does, so a repeat would show.
    croc::test::objectAt(*world, "Truck").transform().setPosition({0, 0, 40});
    world->frames(2);
    croc::test::objectAt(*world, "Truck").transform().setPosition({0, 0, 0});
    world->frames(2);
    EXPECT_FALSE(shown(*world, "Rocks"));
    EXPECT_TRUE(shown(*world, "Gate"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Rockfall, TheCheckWantsATriggerVolume) {
    // isTrigger is left out, so the object has a collider but not a trigger. No frame is needed,
    // as the check works on the loaded scene.
    auto world = open(R"({ "objects": [ { "name": "R", "components": [ { "type": "rockfall" },
        { "type": "BoxCollider" } ] } ] })");
    // The reference points into this world's registry, so world must stay alive for both checks,
    // though the second looks at a component from another world.
    const auto& expectations = world->registry().find<rockfall>()->expectations;
    ASSERT_EQ(expectations.size(), 1u);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<rockfall>(*world, "R")),
              "no trigger collider on its object: the rocks never fall");
    auto good = open(pass);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<rockfall>(*good, "Trigger")), std::nullopt);
}

// ---- arrowscrpt ----

std::string arrows(bool a, bool b, bool c) {
    // flag writes JSON literals. The component sits on Row, an object of its own, so switching an
    // arrow off leaves the component running.
    auto flag = [](bool on) { return on ? "true" : "false"; };
    return std::string(R"({ "objects": [ { "name": "A", "active": )") + flag(a) +
           R"( }, { "name": "B", "active": )" + flag(b) + R"( }, { "name": "C", "active": )" + flag(c) +
           R"( },
        { "name": "Row", "components": [ { "type": "arrowscrpt", "fields": { "a": "A", "b": "B", "c": "C" } } ] } ] })";
}

TEST(Arrowscrpt, ShowsOneArrowAfterTheOtherEverySecondAndRoundAgain) {
    auto world = open(arrows(true, false, false));
    world->frame();
    const char* expected[] = {"A", "B", "C", "A", "B"};
    for (int second = 0; second < 5; ++second) {
        SCOPED_TRACE(second);
        for (const char* name : {"A", "B", "C"})
            EXPECT_EQ(shown(*world, name), std::string(name) == expected[second]) << name;
        // The first step goes a little past one second and the later ones keep that margin: the
        // arrows are looked at after about 0.02, 1.03, 2.03, 3.03 and 4.03 s, from the second look
        // on just after a change.
        world->step(second == 0 ? 1.01 : 1.0);
    }
}

TEST(Arrowscrpt, TheFirstShownArrowInOrderGivesWayAndNoneShownNeverStarts) {
    struct Case {
        bool a, b, c;     // shown at the start
        bool na, nb, nc;  // after one step
    };
    // The order wraps, so C gives way to A. With A and C shown, one change is made: A goes off, B
    // comes on and C is untouched. With none shown there is no arrow to hand over from.
    const Case cases[] = {
        {false, true, false, false, false, true},
        {false, false, true, true, false, false},
        {true, false, true, false, true, true},  // A gives way first; C stays
        {false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        auto world = open(arrows(c.a, c.b, c.c));
        // No frame was run before, so start-up and the first change both fall inside this step.
        world->step(1.01);
        EXPECT_EQ(shown(*world, "A"), c.na);
        EXPECT_EQ(shown(*world, "B"), c.nb);
        EXPECT_EQ(shown(*world, "C"), c.nc);
    }
}

// ---- camerasc ----

std::string cameras(bool c1, bool c2, bool c3) {
    auto flag = [](bool on) { return on ? "true" : "false"; };
    return std::string(R"({ "objects": [ { "name": "Cam1", "active": )") + flag(c1) +
           R"( }, { "name": "Cam2", "active": )" + flag(c2) + R"( }, { "name": "Cam3", "active": )" +
           flag(c3) + R"( },
        { "name": "Cams", "components": [ { "type": "camerasc", "fields": {
            "cam1": "Cam1", "cam2": "Cam2", "cam3": "Cam3" } } ] } ] })";
}

TEST(Camerasc, CameracallShowsTheFirstCameraOnlyOnItsLevels) {
    // The levels that show the camera are five apart, but 21, the next in that row, does not, so a
    // remainder by five alone would not be enough.
    const std::pair<int, bool> cases[] = {{1, true},  {6, true},  {11, true},  {16, true}, {2, false},
                                          {5, false}, {0, false}, {20, false}, {21, false}};
    for (const auto& [level, on] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The cameras start hidden, so a visible Cam1 has to come from cameracall.
        auto world = open(cameras(false, false, false), level);
        auto& cams = croc::test::componentAt<camerasc>(*world, "Cams");
        EXPECT_EQ(camerasc::ko.get(), &cams);
        ASSERT_TRUE(world->callOperation(cams, "cameracall"));
        EXPECT_EQ(shown(*world, "Cam1"), on);
        EXPECT_FALSE(shown(*world, "Cam2"));
        EXPECT_FALSE(shown(*world, "Cam3"));
    }
}

TEST(Camerasc, CamGoesToTheNextCameraAndTheThirdBackToTheFirst) {
    auto world = open(cameras(true, false, false));
    auto& cams = croc::test::componentAt<camerasc>(*world, "Cams");
    // Cam1 is shown at the start, so this lists the state after each call, not before. One world
    // serves all four calls: each goes on from what the last one left, and the fourth shows that
    // the cycle continues past the wrap.
    const char* expected[] = {"Cam2", "Cam3", "Cam1", "Cam2"};
    for (const char* now : expected) {
        ASSERT_TRUE(world->callOperation(cams, "cam"));
        for (const char* name : {"Cam1", "Cam2", "Cam3"})
            EXPECT_EQ(shown(*world, name), std::string(name) == now)
                << name << " after the switch to " << now;
    }

    // With no camera shown, the operation still runs but has none to move on from, so all three
    // stay hidden.
    auto none = open(cameras(false, false, false));
    ASSERT_TRUE(none->callOperation(croc::test::componentAt<camerasc>(*none, "Cams"), "cam"));
    EXPECT_FALSE(shown(*none, "Cam1") || shown(*none, "Cam2") || shown(*none, "Cam3"));
}

// ---- camlvl4 ----

TEST(Camlvl4, StartsOnTheFirstCameraWithItsButtonsAndSwapsBetweenTheTwo) {
    // Cameras and buttons are hidden in the scene, so what shows after the first frame was
    // switched on by the component.
    auto world =
        open(R"({ "objects": [ { "name": "Cam1", "active": false }, { "name": "Cam2", "active": false },
        { "name": "Btns", "active": false },
        { "name": "Switch", "components": [ { "type": "camlvl4", "fields": {
            "cam1": "Cam1", "cam2": "Cam2", "btns": "Btns" } } ] } ] })");
    world->frame();
    EXPECT_TRUE(shown(*world, "Cam1"));
    EXPECT_TRUE(shown(*world, "Btns"));
    auto& sw = croc::test::componentAt<camlvl4>(*world, "Switch");
    // first tells whether Cam1 should be shown after the call. Cam1 is on beforehand, so the first
    // swap hides it, and three calls end on Cam2.
    for (bool first : {false, true, false}) {
        ASSERT_TRUE(world->callOperation(sw, "cam"));
        EXPECT_EQ(shown(*world, "Cam1"), first);
        EXPECT_EQ(shown(*world, "Cam2"), !first);
    }
    croc::test::objectAt(*world, "Cam2").setActive(false);
    ASSERT_TRUE(world->callOperation(sw, "cam"));
    EXPECT_FALSE(shown(*world, "Cam1") || shown(*world, "Cam2")) << "neither shown: nothing to swap";
}

}  // namespace
}  // namespace croc::game::test
