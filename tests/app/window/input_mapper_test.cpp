// The window's mouse and keys as the game's touch input, fed as window-system
// events straight into the mapper (no display needed).
#ifdef CROC_WINDOW

#include "apps/croc/window/input_mapper.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "apps/croc/window/ui_layout.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layer.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "platform/controls/touch_button.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using app::window::InputMapper;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A layer made for 1280 x 720, shown in a window half that size.
const Vec2 window{640, 360};

// Positions are in layer units of 1280 x 720 with y up, so they halve and flip on the way to
// window points. PauseCanvas and EndCanvas start disabled and so leave the Ui buttons reachable.
// EndCanvas has an image over the whole layer, and its sortOrder 6 lies below the pause layer's 7;
// the Escape test depends on that image covering the Pause button.
const char* scene = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "r" } } ] },
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
  { "name": "PauseMenu", "components": [ { "type": "Pause_quorvin",
      "fields": { "pauseCanvas": "PauseCanvas", "button": "PauseMenu/Click" } } ],
    "children": [ { "name": "Click", "components": [ { "type": "AudioSource" } ] } ] },
  { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
    { "name": "Go", "components": [ { "type": "Button", "fields": {
        "x": 100, "y": 100, "width": 200, "height": 100,
        "onClick": [ { "target": "Logic", "op": "ping" } ] } } ] },
    { "name": "Hold", "components": [ { "type": "Button", "fields": {
        "x": 600, "y": 100, "width": 200, "height": 100,
        "onDown": [ { "target": "Logic", "op": "say", "arg": "down" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "up" } ] } } ] },
    { "name": "Pause", "components": [ { "type": "Button", "fields": {
        "x": 1180, "y": 620, "width": 80, "height": 80,
        "onClick": [ { "target": "PauseMenu", "op": "pause" } ] } } ] },
    { "name": "Sprint", "components": [ { "type": "TouchButton", "fields": { "control": "sprint" } } ] } ] },
  { "name": "PauseCanvas", "components": [ { "type": "UiLayer", "enabled": false, "fields": { "sortOrder": 7 } } ],
    "children": [ { "name": "Resume", "components": [ { "type": "Button", "fields": {
        "x": 540, "y": 380, "width": 200, "height": 70,
        "onClick": [ { "target": "PauseMenu", "op": "Resume" } ] } } ] } ] },
  { "name": "EndCanvas", "components": [ { "type": "UiLayer", "enabled": false, "fields": { "sortOrder": 6 } } ],
    "children": [ { "name": "Shade", "components": [ { "type": "Image", "fields": {
        "x": 0, "y": 0, "width": 1280, "height": 720 } } ] } ] }
]})";

// Coordinates are whole window points, so the cast drops any fraction.
SDL_Event mouseButton(bool down, float x, float y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}

// The left button is marked as down in every motion event made here, even when a test has already
// released it. The test that moves the mouse after release therefore shows that a touch starts
// from a press and not from this mask.
SDL_Event mouseMotion(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    e.motion.x = static_cast<Sint32>(x);
    e.motion.y = static_cast<Sint32>(y);
    return e;
}

// Both the physical scancode and the layout's key symbol are filled in, so the event is complete
// whichever one is read.
SDL_Event key(SDL_Scancode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = code;
    e.key.keysym.sym = SDL_GetKeyFromScancode(code);
    return e;
}

class InputMapperTest : public ::testing::Test {
  public:
    // One frame runs before the mapper exists, and the events recorded up to then are thrown away,
    // so that later takeEvents checks see just what the test itself caused.
    void SetUp() override {
        world = worldWithScene(scene);
        world->frame();
        mapper = std::make_unique<InputMapper>(*world);
        takeEvents();
    }
    void send(const SDL_Event& e) { mapper->handle(e, window); }
    // A window point (y down) at the middle of a button's rectangle.
    Vec2 middleOf(const char* path) {
        // The path must name an existing object with a Button, as neither lookup is checked.
        return app::window::screenRect(*world->findPath(path)->getComponent<Button>(), window).centre();
    }
    void click(Vec2 p) {
        send(mouseButton(true, p.x, p.y));
        send(mouseButton(false, p.x, p.y));
    }
    Input& input() { return *world->system<Input>(); }
    Recorder& recorder() { return *world->findPath("Logic")->getComponent<Recorder>(); }

    // Declared before the mapper so that it is destroyed after it: the mapper is built on this
    // world.
    std::unique_ptr<World> world;
    std::unique_ptr<InputMapper> mapper;
};

TEST_F(InputMapperTest, AClickRunsWhenLetGoOverTheButtonItWentDownOn) {
    const Vec2 go = middleOf("Ui/Go");
    EXPECT_FLOAT_EQ(go.x, 100);  // (100 + 100) / 2 of 1280 -> 640
    EXPECT_FLOAT_EQ(go.y, 285);  // 720 - 150 -> 360 - 75
    // No frame runs in this test, so the count changes within the handling of the mouse events
    // themselves.
    send(mouseButton(true, go.x, go.y));
    EXPECT_EQ(recorder().pings, 0) << "a click runs on release, not on press";
    // Go covers 100 x 50 window points around (100, 285), x 50 to 150 and y 260 to 310, so the
    // release at (120, 295) is still over it.
    send(mouseMotion(go.x + 20, go.y + 10));
    send(mouseButton(false, go.x + 20, go.y + 10));
    EXPECT_EQ(recorder().pings, 1);

    send(mouseButton(true, go.x, go.y));
    send(mouseButton(false, 600, 50));  // dragged off the button
    EXPECT_EQ(recorder().pings, 1);
    click({400, 50});  // empty screen
    EXPECT_EQ(recorder().pings, 1);
}

TEST_F(InputMapperTest, AHeldButtonIsHeldWhileTheMouseIsDown) {
    const Vec2 hold = middleOf("Ui/Hold");
    Button& button = *world->findPath("Ui/Hold")->getComponent<Button>();
    // The press and release bindings are read back without a frame in between, so they too run
    // while the event is handled.
    send(mouseButton(true, hold.x, hold.y));
    EXPECT_TRUE(button.held());
    EXPECT_THAT(takeEvents(), ElementsAre("r say down"));
    send(mouseMotion(10, 10));  // held until let go, wherever the mouse went
    EXPECT_THAT(takeEvents(), IsEmpty());
    send(mouseButton(false, 10, 10));
    EXPECT_FALSE(button.held());
    EXPECT_THAT(takeEvents(), ElementsAre("r say up"));
}

TEST_F(InputMapperTest, TheMouseIsFingerZeroInPixelsWithYUp) {
    send(mouseButton(true, 100, 60));
    world->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).id, 0);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
    // The window's y runs down and Input's runs up: 360 - 60 = 300.
    EXPECT_EQ(input().touch(0).position, Vec2(100, 300));

    // Two motions before one frame add up to a single delta: from (100, 60) to (130, 40) is 30 to
    // the right and 20 up, not just the last move's 20 and 10.
    send(mouseMotion(110, 50));
    send(mouseMotion(130, 40));
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().touch(0).delta, Vec2(30, 20));
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Stationary);

    send(mouseButton(false, 130, 40));
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
    // An ended touch stays listed for one frame, so that game code can see the Ended phase, and is
    // gone on the next.
    world->frame();
    EXPECT_EQ(input().touchCount(), 0);

    send(mouseMotion(200, 200));  // moving without the button is no touch
    world->frame();
    EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(InputMapperTest, DirectionKeysDriveTheJoystickAxes) {
    struct Case {
        std::vector<SDL_Scancode> held;
        Vec2 axes;
    };
    // One over the square root of two: two keys at right angles give a direction of length 1, so
    // walking diagonally is not faster.
    const float d = 0.70710678f;
    // Letters and arrows are mixed on purpose, as both sets feed the same axes, and opposite keys
    // cancel to zero.
    const Case cases[] = {
        {{SDL_SCANCODE_W}, {0, 1}},
        {{SDL_SCANCODE_S}, {0, -1}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_RIGHT}, {1, 0}},
        {{SDL_SCANCODE_UP, SDL_SCANCODE_LEFT}, {-d, d}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_S}, {0, 0}},
        {{SDL_SCANCODE_D, SDL_SCANCODE_S}, {d, -d}},
    };
    for (const Case& c : cases) {
        for (SDL_Scancode k : c.held)
            send(key(k, true));
        world->frame();
        EXPECT_NEAR(input().axes().x, c.axes.x, 1e-5) << c.held.size() << " keys";
        EXPECT_NEAR(input().axes().y, c.axes.y, 1e-5) << c.held.size() << " keys";
        // Letting go and checking for zero keeps a key that sticks in one case from leaking into
        // the next.
        for (SDL_Scancode k : c.held)
            send(key(k, false));
        world->frame();
        EXPECT_EQ(input().axes(), Vec2(0, 0));
    }
}

TEST_F(InputMapperTest, ShiftHoldsTheSprintButtonAndKeysReachInputByName) {
    auto& sprint = *world->findPath("Ui/Sprint")->getComponent<platform::TouchButton>();
    send(key(SDL_SCANCODE_LSHIFT, true));
    EXPECT_TRUE(sprint.held());
    // The two shift keys overlap here, so a mapper that released sprint on the first key up would
    // fail the next check.
    send(key(SDL_SCANCODE_RSHIFT, true));
    send(key(SDL_SCANCODE_LSHIFT, false));
    EXPECT_TRUE(sprint.held()) << "the other shift still holds it";
    send(key(SDL_SCANCODE_RSHIFT, false));
    EXPECT_FALSE(sprint.held());

    // Down and up both arrive before the frame, yet the press must still show for that frame and
    // be gone on the one after.
    send(key(SDL_SCANCODE_F5, true));
    send(key(SDL_SCANCODE_F5, false));
    world->frame();
    EXPECT_TRUE(input().keyPressed("F5"));
    world->frame();
    EXPECT_FALSE(input().keyPressed("F5"));
}

TEST_F(InputMapperTest, EscapeOpensAndClosesThePauseMenuButNotUnderAnEndScreen) {
    auto& pauseCanvas = *world->findPath("PauseCanvas")->getComponent<UiLayer>();
    auto escape = [&] {
        send(key(SDL_SCANCODE_ESCAPE, true));
        send(key(SDL_SCANCODE_ESCAPE, false));
    };
    ASSERT_FALSE(pauseCanvas.enabled());
    escape();
    EXPECT_TRUE(pauseCanvas.enabled());
    // Paused time is almost stopped but not exactly zero, hence an upper bound instead of an
    // equality.
    EXPECT_LT(world->clock().timeScale(), 0.001f);
    escape();
    EXPECT_FALSE(pauseCanvas.enabled());
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1);

    // The pause layer would itself lie above this one; what blocks Escape is that the Pause button
    // in Ui is now covered.
    world->findPath("EndCanvas")->getComponent<UiLayer>()->setEnabled(true);
    escape();
    EXPECT_FALSE(pauseCanvas.enabled()) << "the end screen covers the pause button";
}

TEST_F(InputMapperTest, AFullScreenAdTakesTheMouseUntilItsCloseButtonFinishesIt) {
    platform::SimulatedAdsSdk& sdk = *world->system<platform::AdsService>()->simulated();
    // The ad is made available by hand, so the test does not have to wait for one to load.
    sdk.setAvailable(platform::AdKind::RewardedVideo, true);
    sdk.showRewardedVideo();
    ASSERT_TRUE(sdk.showing(platform::AdKind::RewardedVideo));

    click(middleOf("Ui/Go"));
    // A touch reaches Input on a frame, so without this one the zero count below would prove
    // nothing.
    world->frame();
    EXPECT_EQ(recorder().pings, 0);
    EXPECT_EQ(input().touchCount(), 0);
    EXPECT_TRUE(sdk.showing());

    const Vec2 close = app::window::adCloseRect(window).centre();
    // The close button follows the same rule as the others: press and release must both land on
    // it.
    send(mouseButton(true, close.x, close.y));
    send(mouseButton(false, 20, 300));  // let go away from it: still on show
    EXPECT_TRUE(sdk.showing());
    click(close);
    EXPECT_FALSE(sdk.showing());
}

// A mouse button, a direction key and a shift key are all down when focus goes. Their up events
// may go to another window, so without a release here they would stay held.
TEST_F(InputMapperTest, LosingFocusLetsGoOfEverything) {
    const Vec2 hold = middleOf("Ui/Hold");
    send(mouseButton(true, hold.x, hold.y));
    send(key(SDL_SCANCODE_W, true));
    send(key(SDL_SCANCODE_LSHIFT, true));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    send(focus);
    // Lets the axes settle to their new value before they are read.
    world->frame();
    EXPECT_FALSE(world->findPath("Ui/Hold")->getComponent<Button>()->held());
    EXPECT_FALSE(world->findPath("Ui/Sprint")->getComponent<platform::TouchButton>()->held());
    EXPECT_EQ(input().axes(), Vec2(0, 0));
    EXPECT_FALSE(mapper->mouseDown());
}

// Keys bound to buttons: W to a throttle (held), Left Shift to a boost (held).
TEST(InputMapperBoundKeys, ABoundKeyHoldsItsButtonInsteadOfItsBuiltInMeaning) {
    // Left Shift is bound to Boost while the sprint button is also present, so both meanings of
    // the key compete; W likewise competes with the joystick's forward direction.
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "r" } } ] },
      { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Throttle", "components": [ { "type": "Button", "fields": {
            "x": 100, "y": 100, "width": 200, "height": 100, "key": "W",
            "onDown": [ { "target": "Logic", "op": "say", "arg": "throttle down" } ],
            "onUp": [ { "target": "Logic", "op": "say", "arg": "throttle up" } ] } } ] },
        { "name": "Boost", "components": [ { "type": "Button", "fields": {
            "x": 400, "y": 100, "width": 200, "height": 100, "key": "Left Shift",
            "onDown": [ { "target": "Logic", "op": "say", "arg": "boost" } ] } } ] },
        { "name": "Sprint", "components": [ { "type": "TouchButton", "fields": { "control": "sprint" } } ] } ] }
    ]})");
    world->frame();
    InputMapper mapper(*world);
    auto send = [&](SDL_Scancode code, bool down) { mapper.handle(key(code, down), window); };
    Input& input = *world->system<Input>();
    Button& throttle = *world->findPath("Ui/Throttle")->getComponent<Button>();
    auto& sprint = *world->findPath("Ui/Sprint")->getComponent<platform::TouchButton>();
    // Keeps the recorder's spoken lines and cuts off their 6-character prefix, so "r say boost"
    // becomes "boost". Each call also drains the other pending events, so the next one sees just
    // what came after.
    auto said = [] {
        std::vector<std::string> out;
        for (const std::string& e : takeEvents())
            if (e.rfind("r say ", 0) == 0) out.push_back(e.substr(6));
        return out;
    };
    takeEvents();

    send(SDL_SCANCODE_W, true);
    // If W still fed the joystick, D together with it would give (0.7071, 0.7071) instead of (1,
    // 0).
    send(SDL_SCANCODE_D, true);
    send(SDL_SCANCODE_LSHIFT, true);
    world->frame();
    EXPECT_TRUE(throttle.held());
    EXPECT_EQ(input.axes(), Vec2(1, 0)) << "W holds the throttle and leaves the joystick; D still moves it";
    EXPECT_FALSE(sprint.held()) << "Left Shift holds the boost, not sprint";
    EXPECT_TRUE(input.keyHeld("W")) << "the key still reaches Input";
    EXPECT_THAT(said(), ElementsAre("throttle down", "boost"));
    send(SDL_SCANCODE_RSHIFT, true);
    EXPECT_TRUE(sprint.held()) << "the other shift is bound to nothing";

    // The binding goes away while W is down: its up still goes to the button.
    world->findPath("Ui/Throttle")->getComponent<Button>()->setKey("");
    send(SDL_SCANCODE_W, false);
    world->frame();
    // D is still down from before, so x stays at 1 after W goes up.
    EXPECT_EQ(input.axes(), Vec2(1, 0));
    EXPECT_FALSE(throttle.held());
    EXPECT_THAT(said(), ElementsAre("throttle up"));
    send(SDL_SCANCODE_W, true);
    world->frame();
    EXPECT_NEAR(input.axes().y, 0.7071f, 1e-4) << "bound to nothing now, W walks again";

    // W, D and both shifts are still down at this point, bound and unbound keys alike, and no up
    // events are sent for them.
    mapper.releaseAll();
    world->frame();
    EXPECT_EQ(input.axes(), Vec2(0, 0));
    EXPECT_FALSE(input.keyHeld("Left Shift"));
}

TEST(KeyAxes, DiagonalsLieOnTheUnitCircle) {
    // One key out of each opposite pair is down, giving a diagonal; the sum of squares is checked
    // so that the test does not depend on its signs.
    const Vec2 a = app::window::keyAxes(false, true, false, true);
    EXPECT_NEAR(a.x * a.x + a.y * a.y, 1, 1e-6);
    // Opposite keys cancel exactly, and the result must be a plain zero instead of a division by a
    // zero length.
    EXPECT_EQ(app::window::keyAxes(true, true, true, true), Vec2(0, 0));
}

}  // namespace
}  // namespace croc::test

#endif  // CROC_WINDOW
