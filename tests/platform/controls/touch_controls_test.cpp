#include <gtest/gtest.h>

#include "engine/data/scene_library.hpp"
#include "engine/input/input.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_types.hpp"
#include "platform/controls/controls_service.hpp"
#include "platform/controls/touch_button.hpp"
#include "platform/controls/touch_joystick.hpp"
#include "platform/platform.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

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
    std::vector<std::string> recorded() { return test::eventsOf(test::takeEvents(), "rec"); }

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
    input.setAxes({0.05f, 0.3f});
    world->frame();
    EXPECT_EQ(stick->axes(), Vec2(0, 0.3f)) << "within the dead zone an axis reads 0";
}

TEST_F(TouchControls, JoystickReadsCentredWhenItCannotBeTouched) {
    world->system<Input>()->setAxes({1, 1});
    world->frame();
    struct Case {
        const char* name;
        std::function<void(bool)> hide;
    };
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
    EXPECT_TRUE(sprint->press()) << "a second press of a held button changes nothing";
    sprint->release();
    EXPECT_FALSE(sprint->held());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"rec ping", "rec say up"}));
}

TEST_F(TouchControls, SwitchedOffPressBindingIgnoresPresses) {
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
    test::takeEvents();
    sprint->setPressBindingEnabled(false);
    EXPECT_FALSE(sprint->held());
    EXPECT_EQ(recorded(), std::vector<std::string>{"rec say up"});
    sprint->setPressBindingEnabled(true);
    EXPECT_FALSE(sprint->held()) << "the finger must press again";
}

TEST_F(TouchControls, AButtonLeavingTheScreenLetsGoAndAHiddenLayerRefusesPresses) {
    sprint->press();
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
    EXPECT_TRUE(picture->hold());
    EXPECT_TRUE(sprint->held());
    picture->release();
    EXPECT_FALSE(sprint->held());

    sprint->setPressBindingEnabled(false);
    picture->hold();
    EXPECT_FALSE(sprint->held());
    EXPECT_EQ(recorded(), (std::vector<std::string>{"rec ping", "rec say up"}));
}

TEST_F(TouchControls, SprintScriptCommandHoldsAndReleasesTheSprintButton) {
    ScriptRunner runner(*world, nullptr);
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
    r = runner.runText(
        "expect sprint disabled\n"
        "sprint on\n"
        "expect sprint held\n");
    EXPECT_EQ(r.passed, 1);
    EXPECT_EQ(r.failed, 1) << "a dead sprint button takes no press";

    sprint->object().setActive(false);
    EXPECT_TRUE(runner.runText("sprint on").error) << "no live sprint button";
}

}  // namespace
}  // namespace croc::platform
