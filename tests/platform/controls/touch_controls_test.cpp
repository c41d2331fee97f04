/*
 * Exercises an on-screen joystick and a touch button inside small scene worlds, through two
 * fixtures. The first drives them by direct calls and by engine input axes, and watches the
 * button's bindings through the events of a recorder object. The second gives the stick a ring and
 * a knob and sends finger events through the pointer router. Engine axes reach the stick only when
 * a frame starts, so tests set input, step a frame and then read; button calls take effect at
 * once.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/data/scene_library.hpp"
#include "engine/input/input.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/ui/ui_types.hpp"
#include "platform/controls/controls_service.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"
#include "platform/platform.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

// Pressing Sprint pings Rec and releasing it says "up", which come out as the events "rec ping"
// and "rec say up". SprintPicture forwards its own down and up to Sprint as the ops press and
// release. The stick's dead zone of 0.1 is what the axis tests count on.
constexpr const char* controlsScene = R"({
  "objects": [
    { "name": "Rec", "components": [ { "type": "Recorder", "fields": { "label": "rec" } } ] },
    { "name": "Mobile", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Stick", "components": [ { "type": "TouchJoystick", "fields": { "deadZone": 0.1 } } ] },
      { "name": "Sprint", "components": [ { "type": "TouchButton", "fields": {
          "control": "sprint",
          "onPress": [ { "target": "Rec", "op": "ping" } ],
          "onRelease": [ { "target": "Rec", "op": "say", "arg": "up" } ] } } ] },
      { "name": "SprintPicture", "components": [ { "type": "Button", "fields": {
          "onDown": [ { "target": "Mobile/Sprint", "op": "press" } ],
          "onUp": [ { "target": "Mobile/Sprint", "op": "release" } ] } } ] }
    ] }
  ]
})";

class TouchControls : public ::testing::Test {
  protected:
    // One frame runs and its events are thrown away, so that recorded() in a test starts from an
    // empty list. The three components must exist before any test body dereferences them, hence
    // the fatal assertion.
    void SetUp() override {
        WorldOptions options;
        options.modules.push_back(typesModule(&registerUiTypes));
        options.modules.push_back(systemsModule(&installInput));
        world = test::worldWithScene(controlsScene, std::move(options));
        world->frame();
        test::takeEvents();
        stick = world->findPath("Mobile/Stick")->getComponent<TouchJoystick>();
        sprint = world->findPath("Mobile/Sprint")->getComponent<TouchButton>();
        layer = world->findPath("Mobile")->getComponent<UiLayer>();
        ASSERT_TRUE(stick && sprint && layer);
    }
    // Taking the events empties the list, so each call returns only what happened since the last
    // take; a test that needs the same events twice must keep the vector.
    std::vector<std::string> recorded() { return test::eventsOf(test::takeEvents(), "rec"); }

    // The world owns the scene's components; the raw pointers below only borrow them and are good
    // for as long as it lives.
    std::unique_ptr<World> world;
    TouchJoystick* stick = nullptr;
    TouchButton* sprint = nullptr;
    UiLayer* layer = nullptr;
};

TEST_F(TouchControls, JoystickFollowsTheEngineInputAxesFromTheNextFrame) {
    Input& input = *world->system<Input>();
    input.setAxes({0.5f, -1});
    EXPECT_EQ(stick->axes(), Vec2(0, 0)) << "input becomes visible at the next frame start";
    world->frame();
    EXPECT_EQ(stick->axes(), Vec2(0.5f, -1));
    EXPECT_FLOAT_EQ(stick->horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(stick->vertical(), -1);
    // The dead zone works on each axis alone and does not rescale the rest: 0.05 is under 0.1 and
    // reads 0, while 0.3 comes through as 0.3.
    input.setAxes({0.05f, 0.3f});
    world->frame();
    EXPECT_EQ(stick->axes(), Vec2(0, 0.3f)) << "within the dead zone an axis reads 0";
}

TEST_F(TouchControls, JoystickReadsCentredWhenItCannotBeTouched) {
    // The axes are set once and stay at full for all cases, so the return to (1, 1) shows that
    // hiding changes what the stick reports and leaves the engine's input as it was.
    world->system<Input>()->setAxes({1, 1});
    world->frame();
    struct Case {
        const char* name;
        std::function<void(bool)> hide;
    };
    // Three separate ways to make the stick untouchable: its object, the component itself and the
    // layer above it. Each is undone before the next case, so that every case starts from a live
    // stick.
    const Case cases[] = {
        {"object inactive", [&](bool h) { stick->object().setActive(!h); }},
        {"component disabled", [&](bool h) { stick->setEnabled(!h); }},
        {"layer off", [&](bool h) { layer->setEnabled(!h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hide(true);
        world->frame();
        EXPECT_EQ(stick->axes(), Vec2(0, 0));
        c.hide(false);
        world->frame();
        EXPECT_EQ(stick->axes(), Vec2(1, 1));
    }
}

// With no Input system to copy from, setAxes on the stick is the only source. 2 is clamped to 1
// and -0.25 is kept, and three frames passing show that nothing resets the values.
TEST_F(TouchControls, WithoutEngineInputTheAxesAreWhatTheyWereSetToClamped) {
    auto scenes = std::make_shared<SceneLibrary>();
    scenes->add({"main"},
                R"({"objects": [ { "name": "Stick", "components": [ { "type": "TouchJoystick" } ] } ]})");
    WorldOptions options;
    options.scenes = scenes;
    options.modules.push_back(module());  // the platform alone: no engine input to follow
    auto plain = std::make_unique<World>(std::move(options));
    ASSERT_TRUE(plain->loadSceneNow("main"));
    auto* j = plain->findPath("Stick")->getComponent<TouchJoystick>();
    j->setAxes({2, -0.25f});
    plain->frames(3);
    EXPECT_EQ(j->axes(), Vec2(1, -0.25f));
}

TEST_F(TouchControls, HeldButtonRunsItsBindingsAndReportsHeld) {
    EXPECT_TRUE(sprint->press());
    EXPECT_TRUE(sprint->held());
    // The repeated press still answers true because the button is held, but onPress does not run
    // again: the list below holds a single ping.
    EXPECT_TRUE(sprint->press()) << "a second press of a held button changes nothing";
    sprint->release();
    EXPECT_FALSE(sprint->held());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"rec ping", "rec say up"}));
}

TEST_F(TouchControls, SwitchedOffPressBindingIgnoresPresses) {
    // A refused press answers false, leaves the button up and runs no onPress binding.
    sprint->setPressBindingEnabled(false);
    EXPECT_FALSE(sprint->pressBindingEnabled());
    EXPECT_FALSE(sprint->press());
    EXPECT_FALSE(sprint->held());
    EXPECT_TRUE(recorded().empty());

    sprint->setPressBindingEnabled(true);
    EXPECT_TRUE(sprint->press());
    EXPECT_TRUE(sprint->held());
    EXPECT_EQ(recorded(), std::vector<std::string>{"rec ping"});
}

TEST_F(TouchControls, SwitchingTheBindingOffUnderAHeldPressReleasesIt) {
    sprint->press();
    // Drops the ping of the press, so that the check below sees only what switching the binding
    // off caused.
    test::takeEvents();
    // Switching off goes through a real release: held turns false and onRelease runs, with no
    // frame in between.
    sprint->setPressBindingEnabled(false);
    EXPECT_FALSE(sprint->held());
    EXPECT_EQ(recorded(), std::vector<std::string>{"rec say up"});
    sprint->setPressBindingEnabled(true);
    EXPECT_FALSE(sprint->held()) << "the finger must press again";
}

TEST_F(TouchControls, AButtonLeavingTheScreenLetsGoAndAHiddenLayerRefusesPresses) {
    sprint->press();
    // Deactivating the object lets go at once, and activating it again does not bring the old
    // press back.
    sprint->object().setActive(false);
    EXPECT_FALSE(sprint->held());
    sprint->object().setActive(true);
    EXPECT_FALSE(sprint->held());

    layer->setEnabled(false);
    EXPECT_FALSE(sprint->press());
    layer->setEnabled(true);
    EXPECT_TRUE(sprint->press());
}

// The window's mouse holds interface buttons; one bound to the touch button holds it.
TEST_F(TouchControls, AHeldInterfaceButtonBoundToItHoldsTheTouchButton) {
    auto* picture = world->findPath("Mobile/SprintPicture")->getComponent<Button>();
    ASSERT_NE(picture, nullptr);
    // Holding the picture runs its onDown binding, which sends press to Sprint; its release runs
    // onUp in the same way.
    EXPECT_TRUE(picture->hold());
    EXPECT_TRUE(sprint->held());
    picture->release();
    EXPECT_FALSE(sprint->held());

    // The picture can still be held, but the op it sends is refused, so the recorder ends with the
    // one pair from the first hold.
    sprint->setPressBindingEnabled(false);
    picture->hold();
    EXPECT_FALSE(sprint->held());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"rec ping", "rec say up"}));
}

TEST_F(TouchControls, SprintScriptCommandHoldsAndReleasesTheSprintButton) {
    ScriptRunner runner(*world, nullptr);
    // Six lines run but only the four expect lines count as passed; the two sprint commands act
    // without being counted.
    auto r = runner.runText(
        "expect sprint released\n"
        "expect sprint enabled\n"
        "sprint on\n"
        "expect sprint held\n"
        "sprint off\n"
        "expect sprint released\n");
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.passed, 4);

    sprint->setPressBindingEnabled(false);
    // The disabled check passes and the held check cannot, which gives one of each.
    r = runner.runText(
        "expect sprint disabled\n"
        "sprint on\n"
        "expect sprint held\n");
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 1) << "a dead sprint button takes no press";

    // An inactive button is a script error, unlike a disabled one, which only makes a later
    // expectation fail.
    sprint->object().setActive(false);
    EXPECT_TRUE(runner.runText("sprint on").error) << "no live sprint button";
}

// The stick drawn on the screen: a ring (a button without bindings) and a knob.
constexpr const char* padScene = R"({
  "objects": [
    { "name": "Mobile", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Stick", "components": [ { "type": "TouchJoystick", "fields": {
          "pad": "Mobile/Ring", "knob": "Mobile/Knob" } } ] },
      { "name": "Ring", "components": [ { "type": "Button", "fields": {
          "x": 60, "y": 60, "width": 220, "height": 220 } } ] },
      { "name": "Knob", "components": [ { "type": "Image", "fields": {
          "x": 130, "y": 130, "width": 80, "height": 80, "hitTarget": false } } ] }
    ] }
  ]
})";

// The ring covers 60 to 280 on both axes, so its centre is (170, 170) and its radius 110. The
// knob, 80 wide at 130, is centred on the same point, and the expected values below follow from
// these numbers.
class TouchPad : public ::testing::Test {
  protected:
    void SetUp() override {
        world = test::worldWithScene(padScene);
        world->frame();
        stick = world->findPath("Mobile/Stick")->getComponent<TouchJoystick>();
        knob = world->findPath("Mobile/Knob")->getComponent<Image>();
        input = world->system<Input>();
        pointer = world->system<PointerRouter>();
        ASSERT_TRUE(stick && knob && input && pointer);
    }
    // A finger at a point of the 1280 x 720 screen, seen by the stick at the next frame.
    void finger(const char* phase, Vec2 at) {
        // Every phase uses pointer 0, so a move or an up continues the finger that went down
        // before it. The string_view makes == compare text and not addresses.
        const Vec2 screen{1280, 720};
        if (std::string_view(phase) == "down") pointer->down(0, at, screen);
        if (std::string_view(phase) == "move") pointer->move(0, at, screen);
        if (std::string_view(phase) == "up") pointer->up(0, at, screen);
        world->frame();
    }

    std::unique_ptr<World> world;
    TouchJoystick* stick = nullptr;
    Image* knob = nullptr;
    Input* input = nullptr;
    PointerRouter* pointer = nullptr;
};

TEST_F(TouchPad, AFingerOnTheRingSteersByItsOffsetAndNeverTouchesTheGame) {
    input->setAxes({0, -1});  // the keys say back; the finger on the ring wins while it is down
    struct Step {
        const char* phase;
        Vec2 at;
        Vec2 axes;
        const char* why;
    };
    // The steps are one gesture and depend on their order. Axes are the offset from the centre
    // over the radius: (225 - 170) / 110 = 0.5. Past the rim the direction is kept and the length
    // cut to 1, so (330, 330) becomes 0.7071 on each axis. A larger y is up.
    const Step steps[] = {
        {"down", {170, 170}, {0, 0}, "down in the middle: centred"},
        {"move", {225, 170}, {0.5f, 0}, "half way to the right rim"},
        {"move", {170, 280}, {0, 1}, "at the top rim"},
        {"move", {500, 500}, {0.70710678f, 0.70710678f}, "far outside, up and right: on the rim"},
        {"move", {60, 170}, {-1, 0}, "at the left rim"},
        {"up", {60, 170}, {0, -1}, "let go: the keys again"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        finger(s.phase, s.at);
        EXPECT_NEAR(stick->axes().x, s.axes.x, 1e-4f);
        EXPECT_NEAR(stick->axes().y, s.axes.y, 1e-4f);
        EXPECT_EQ(input->touchCount(), 0) << "the ring's finger is the interface's: no camera turns";
    }
}

TEST_F(TouchPad, TheKnobShowsWhereTheStickPoints) {
    finger("down", {170, 170});
    // The offset (55, 110) over 110 is (0.5, 1), of length 1.118, cut to (0.4472, 0.8944). The
    // knob travels that times 110, about 49.2 right and 98.4 up, and keeps its size.
    finger("move", {225, 280});
    const UiRect r = knob->rect();
    EXPECT_NEAR(r.x, 130 + 0.4472136f * 110, 0.01f);
    EXPECT_NEAR(r.y, 130 + 0.8944272f * 110, 0.01f);
    EXPECT_FLOAT_EQ(r.width, 80);
    finger("up", {225, 280});
    EXPECT_FLOAT_EQ(knob->rect().x, 130) << "back home once let go";
    EXPECT_FLOAT_EQ(knob->rect().y, 130);
}

TEST_F(TouchPad, AFingerThatWentDownOffTheRingTurnsTheCameraNotTheStick) {
    // Where the finger goes down decides whose it is for the whole gesture; moving onto the ring
    // afterwards does not hand it to the stick.
    finger("down", {640, 360});
    finger("move", {170, 200});
    EXPECT_EQ(stick->axes(), Vec2(0, 0));
    EXPECT_EQ(input->touchCount(), 1) << "a touch of the game";
}

TEST_F(TouchPad, AHiddenRingTakesNoFinger) {
    world->findPath("Mobile/Ring")->setActive(false);
    // On a visible ring this point would read 0.5 to the right; with the ring inactive the touch
    // falls through to the game.
    finger("down", {225, 170});
    EXPECT_EQ(stick->axes(), Vec2(0, 0));
    EXPECT_EQ(input->touchCount(), 1);
}

}  // namespace
}  // namespace croc::platform
