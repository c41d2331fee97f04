// Fingers on the interface: the topmost-first hit test and the routing of
// each finger to a button press, a slider or the game's touches; keys bound
// to buttons pressing them as fingers would.
#include "engine/ui/ui_pointer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_layer.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Loads small worlds from scene text, feeds finger and key events to the world's PointerRouter,
// and checks what was hit, what was pressed and what is left for Input as touches. Buttons and
// sliders report through a Recorder, and said() empties its record on each call, so an expectation
// covers what ran since the previous one. Router calls act on buttons and sliders at once, while
// touches and keys show up in the world frame that follows, which is why tests run a frame before
// reading those. ControlsTest keeps the helpers and swaps the scene for one of sliders and
// key-bound buttons.
const Vec2 screen{1280, 720};

// Two layers over each other. On the lower one: Under (a button at 100..300 x
// 100..200) and a held button. On the upper one (sortOrder 1): a panel image
// over the left half, a button with a label and a picture on the panel, a
// locked button, and two overlapping buttons where the later one is on top.
const char* scene = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "r" } } ] },
  { "name": "Low", "components": [ { "type": "UiLayer" } ], "children": [
    { "name": "Under", "components": [ { "type": "Button", "fields": {
        "x": 100, "y": 100, "width": 200, "height": 100,
        "onClick": [ { "target": "Logic", "op": "say", "arg": "under" } ] } } ] },
    { "name": "Hold", "components": [ { "type": "Button", "fields": {
        "x": 900, "y": 100, "width": 200, "height": 100,
        "onDown": [ { "target": "Logic", "op": "say", "arg": "down" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "up" } ] } } ] } ] },
  { "name": "High", "components": [ { "type": "UiLayer", "fields": { "sortOrder": 1 } } ], "children": [
    { "name": "Panel", "components": [ { "type": "Image", "fields": { "x": 0, "y": 0, "width": 640, "height": 720 } } ] },
    { "name": "Go", "components": [ { "type": "Button", "fields": {
        "x": 100, "y": 400, "width": 200, "height": 100,
        "onClick": [ { "target": "Logic", "op": "say", "arg": "go" } ] } } ],
      "children": [
        { "name": "Label", "components": [ { "type": "Text", "fields": { "x": 100, "y": 400, "width": 200, "height": 100 } } ] },
        { "name": "Picture", "components": [ { "type": "Image", "fields": { "x": 150, "y": 420, "width": 40, "height": 40 } } ] } ] },
    { "name": "Locked", "components": [ { "type": "Button", "fields": {
        "x": 400, "y": 400, "width": 100, "height": 100, "interactable": false,
        "onClick": [ { "target": "Logic", "op": "say", "arg": "locked" } ] } } ] },
    { "name": "First", "components": [ { "type": "Button", "fields": { "x": 700, "y": 500, "width": 100, "height": 100 } } ] },
    { "name": "Second", "components": [ { "type": "Button", "fields": { "x": 750, "y": 500, "width": 100, "height": 100 } } ] } ] }
]})";

class PointerTest : public ::testing::Test {
  public:
    void SetUp() override {
        world = worldWithScene(scene);
        world->frame();
        pointer = world->system<PointerRouter>();
        ASSERT_NE(pointer, nullptr);
        // Drops whatever was recorded while the scene started, so the first said() of a test holds
        // only what the test itself caused.
        takeEvents();
    }
    // Gives the path of the hit element and, when a button would take the press, an arrow and that
    // button's path. A finger on Go's label gives "High/Go/Label -> High/Go", which shows the two
    // can be different objects.
    std::string hitAt(Vec2 p) {
        const UiHit hit = hitTest(*world, p, screen);
        if (hit.element == nullptr) return "nothing";
        std::string out = hit.element->object().path();
        if (hit.button != nullptr) out += " -> " + hit.button->object().path();
        return out;
    }
    void tap(int finger, Vec2 p) {
        pointer->down(finger, p, screen);
        pointer->up(finger, p, screen);
    }
    // Takes the whole record, keeps the lines the Recorder labelled "r" wrote for "say", and cuts
    // their six-character prefix: "r say under" becomes "under". Order is kept, and other events
    // are thrown away with the rest.
    std::vector<std::string> said() {
        std::vector<std::string> out;
        for (auto& e : takeEvents())
            if (e.rfind("r say ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    Input& input() { return *world->system<Input>(); }
    // Dereferences without a check, so the path must exist and its object must carry a Button.
    Button& button(const char* path) { return *world->findPath(path)->getComponent<Button>(); }

    std::unique_ptr<World> world;
    // Points into the current world and does not own the router, so it has to be fetched again
    // whenever world is replaced, as SetUp does.
    PointerRouter* pointer = nullptr;
};

// (200, 150) lies in both Panel and Under, and the layer with the higher sortOrder wins. (775,
// 550) lies in both First (x 700..800) and Second (x 750..850) of one layer, where scene order
// decides; (720, 550) is in First alone.
TEST_F(PointerTest, TheTopmostShownElementIsTheHit) {
    struct Case {
        Vec2 point;
        const char* hit;
    };
    const Case cases[] = {
        {{200, 150}, "High/Panel"},                  // the panel of the upper layer covers Under
        {{1000, 150}, "Low/Hold -> Low/Hold"},       // nothing above it there
        {{250, 480}, "High/Go/Label -> High/Go"},    // a label presses its button
        {{170, 440}, "High/Go/Picture -> High/Go"},  // and so does a picture on it
        {{450, 450}, "High/Locked -> High/Locked"},  // a locked button still takes the finger
        {{775, 550}, "High/Second -> High/Second"},  // later in scene order is on top
        {{720, 550}, "High/First -> High/First"},
        {{1200, 700}, "nothing"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hitAt(c.point), c.hit) << c.point.x << ", " << c.point.y;

    world->findPath("High")->getComponent<UiLayer>()->setEnabled(false);
    EXPECT_EQ(hitAt({200, 150}), "Low/Under -> Low/Under") << "a hidden layer covers nothing";
    // The layer is shown again first, so that the next check rests on the inactive panel alone.
    world->findPath("High")->getComponent<UiLayer>()->setEnabled(true);
    world->findPath("High/Panel")->setActive(false);
    EXPECT_EQ(hitAt({200, 150}), "Low/Under -> Low/Under") << "nor does an inactive element";
}

// Glow spans 50..350 by 50..250, comes after Level in the scene and so lies on top of it, but its
// hitTarget is false. The point (200, 150) is in both and must reach Level; (60, 60) is in Glow
// alone and must hit nothing.
TEST(PointerHitTarget, AnElementThatTakesNoFingersLetsThemThroughToWhatLiesUnder) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "r" } } ] },
      { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Level", "components": [ { "type": "Button", "fields": {
            "x": 100, "y": 100, "width": 200, "height": 100,
            "onClick": [ { "target": "Logic", "op": "say", "arg": "level" } ] } } ] },
        { "name": "Glow", "components": [ { "type": "Image", "fields": {
            "x": 50, "y": 50, "width": 300, "height": 200, "hitTarget": false } } ] } ] } ] })");
    world->frame();
    EXPECT_EQ(hitTest(*world, {200, 150}, screen).element,
              world->findPath("Ui/Level")->getComponent<Button>());
    EXPECT_EQ(hitTest(*world, {60, 60}, screen).element, nullptr)
        << "nor is the glow hit where nothing lies under";
    takeEvents();
    auto* pointer = world->system<PointerRouter>();
    pointer->down(0, {200, 150}, screen);
    pointer->up(0, {200, 150}, screen);
    // Compares the raw record, prefix included, so the press must have caused this one event and
    // no other.
    EXPECT_THAT(takeEvents(), ElementsAre("r say level"));
}

// A click needs both ends of the press on the same button. The small slide to (220, 460) stays
// within Go's 100..300 by 400..500 and still clicks, while the later lift at (1200, 700) is over
// open ground and does not.
TEST_F(PointerTest, AClickRunsWhenTheFingerLiftsOverTheButtonItWentDownOn) {
    pointer->down(0, {200, 450}, screen);
    EXPECT_THAT(said(), IsEmpty()) << "a click runs on the lift";
    EXPECT_EQ(pointer->button(0), &button("High/Go"));
    pointer->move(0, {220, 460}, screen);
    pointer->up(0, {220, 460}, screen);
    EXPECT_THAT(said(), ElementsAre("go"));

    pointer->down(0, {200, 450}, screen);
    pointer->up(0, {1200, 700}, screen);  // slid off
    // Under has a click binding too, so silence here shows that a covered button is not reached
    // through the panel.
    tap(0, {200, 150});                   // on the panel over Under
    tap(0, {450, 450});                   // locked
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(pointer->isDown(0));
}

// Three fingers land on a held button, a locked button and open ground. Only the last may become a
// touch, although all three count as down for the router.
TEST_F(PointerTest, FingersOnButtonsAreTheInterfacesAndTheRestAreTouchesOfTheGame) {
    pointer->down(3, {1000, 150}, screen);  // holds Hold
    pointer->down(0, {450, 450}, screen);   // on the locked button: presses nothing, still not a touch
    pointer->down(1, {1200, 700}, screen);  // open ground
    EXPECT_THAT(said(), ElementsAre("down"));
    EXPECT_FALSE(button("High/Locked").canPress());
    world->frame();
    // Touches are read after a frame, and of the three fingers just finger 1 is among them, under
    // the same id the router was given.
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).id, 1);
    // Fingers 0, 1 and 3 are down, so 2 is the lowest free one.
    EXPECT_EQ(pointer->freeFinger(), 2);

    pointer->move(1, {1180, 690}, screen);
    pointer->move(3, {10, 10}, screen);  // the held button stays held wherever the finger goes
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Moved);
    // The delta is the new place less the old: 1180 - 1200 = -20 and 690 - 700 = -10. The phase is
    // Moved because the frame before already reported this touch.
    EXPECT_EQ(input().touch(0).delta, Vec2(-20, -10));
    EXPECT_TRUE(button("Low/Hold").held());

    // The finger lifts far from Hold, at (10, 10), yet onUp must still run: letting go of a held
    // button does not depend on where the finger ends.
    pointer->up(3, {10, 10}, screen);
    pointer->up(1, {1180, 690}, screen);
    pointer->up(0, {450, 450}, screen);
    EXPECT_THAT(said(), ElementsAre("up"));
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
}

// Finger 0 holds Hold, finger 1 is on the click button Go and finger 2 is on open ground.
// Cancelling must run Hold's onUp, so nothing stays held, but leave "go" unsaid, since no finger
// lifted over it.
TEST_F(PointerTest, CancellingLetsGoOfHeldButtonsAndClicksNothing) {
    pointer->down(0, {1000, 150}, screen);
    pointer->down(1, {200, 450}, screen);
    pointer->down(2, {1200, 700}, screen);
    pointer->cancelAll();
    EXPECT_THAT(said(), ElementsAre("down", "up"));
    EXPECT_FALSE(button("Low/Hold").held());
    for (int finger : {0, 1, 2})
        EXPECT_FALSE(pointer->isDown(finger));
    // The touch began and ended before any frame ran, so its two phases are spread over two
    // frames: Began in this one, Ended in the next.
    world->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began) << "the game still sees the tap";
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
}

// The router must not keep a pointer to a destroyed button. After the frame it has none for finger
// 0, and the lift at the same spot finds nothing to click.
TEST_F(PointerTest, AButtonThatGoesAwayUnderTheFingerIsNotClicked) {
    pointer->down(0, {200, 450}, screen);
    world->destroy(*world->findPath("High/Go"));
    world->frame();
    EXPECT_EQ(pointer->button(0), nullptr);
    pointer->up(0, {200, 450}, screen);
    EXPECT_THAT(said(), IsEmpty());
}

// Sliders and key-bound buttons. Ui (made for 1280 x 720): Gauge (0..10 over
// x 200..600, y 300..340), Fine (0..1 over x 200..600, y 500..540), the held
// buttons Boom (Q) and Bucket (bound as "e"), Horn (a click on Space), Brake
// (held, no key), Locked (L, not interactable) and Low (H, under Top's High, also H).
const char* controls = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "r" } } ] },
  { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
    { "name": "Gauge", "components": [ { "type": "Slider", "fields": {
        "x": 200, "y": 300, "width": 400, "height": 40, "maxValue": 10,
        "onValueChanged": [ { "target": "Logic", "op": "say", "arg": "gauge" } ] } } ] },
    { "name": "Fine", "components": [ { "type": "Slider", "fields": {
        "x": 200, "y": 500, "width": 400, "height": 40 } } ] },
    { "name": "Boom", "components": [ { "type": "Button", "fields": {
        "x": 700, "y": 100, "width": 100, "height": 100, "key": "Q",
        "onDown": [ { "target": "Logic", "op": "say", "arg": "boom down" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "boom up" } ] } } ] },
    { "name": "Bucket", "components": [ { "type": "Button", "fields": {
        "x": 850, "y": 100, "width": 100, "height": 100, "key": "e",
        "onDown": [ { "target": "Logic", "op": "say", "arg": "bucket down" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "bucket up" } ] } } ] },
    { "name": "Horn", "components": [ { "type": "Button", "fields": {
        "x": 1000, "y": 100, "width": 100, "height": 100, "key": "Space",
        "onClick": [ { "target": "Logic", "op": "say", "arg": "horn" } ] } } ] },
    { "name": "Brake", "components": [ { "type": "Button", "fields": {
        "x": 1150, "y": 100, "width": 100, "height": 100,
        "onDown": [ { "target": "Logic", "op": "say", "arg": "brake down" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "brake up" } ] } } ] },
    { "name": "Locked", "components": [ { "type": "Button", "fields": {
        "x": 700, "y": 600, "width": 100, "height": 100, "key": "L", "interactable": false,
        "onDown": [ { "target": "Logic", "op": "say", "arg": "locked down" } ],
        "onClick": [ { "target": "Logic", "op": "say", "arg": "locked click" } ] } } ] },
    { "name": "Low", "components": [ { "type": "Button", "fields": {
        "x": 850, "y": 600, "width": 100, "height": 100, "key": "H",
        "onClick": [ { "target": "Logic", "op": "say", "arg": "low" } ] } } ] } ] },
  { "name": "Top", "components": [ { "type": "UiLayer", "fields": { "sortOrder": 1 } } ], "children": [
    { "name": "High", "components": [ { "type": "Button", "fields": {
        "x": 0, "y": 0, "width": 50, "height": 50, "key": "h",
        "onClick": [ { "target": "Logic", "op": "say", "arg": "high" } ] } } ] } ] }
]})";

// Replaces the base SetUp rather than calling it, so just the controls scene is loaded. It may be
// called again within a test to start over with a fresh world.
class ControlsTest : public PointerTest {
  public:
    void SetUp() override {
        world = worldWithScene(controls);
        world->frame();
        pointer = world->system<PointerRouter>();
        ASSERT_NE(pointer, nullptr);
        takeEvents();
    }
    Slider& slider(const char* path) { return *world->findPath(path)->getComponent<Slider>(); }
    // Keys fed to Input between frames, then the frame that sees them.
    void keys(std::initializer_list<const char*> down, std::initializer_list<const char*> up = {}) {
        // Downs go in before ups, so a key named in both lists is pressed and let go between two
        // frames.
        for (const char* k : down)
            input().keyDown(k);
        for (const char* k : up)
            input().keyUp(k);
        world->frame();
    }
};

// A screen half the layer's size: layer x = 2 * screen x.
const Vec2 half{640, 360};

// Positions are on the half-size screen and are doubled to reach the layer. Screen x 150 is layer
// x 300, and (300 - 200) / 400 of the range 0..10 is 2.5. In the same way x 250 gives 7.5 and x
// 251 gives 7.55.
TEST_F(ControlsTest, AFingerThatWentDownOnASliderDragsItUntilItLifts) {
    Slider& gauge = slider("Ui/Gauge");
    pointer->down(0, {150, 160}, half);  // layer (300, 320): a quarter along
    EXPECT_FLOAT_EQ(gauge.value(), 2.5f);
    EXPECT_EQ(pointer->slider(0), &gauge);
    EXPECT_THAT(said(), ElementsAre("gauge"));

    pointer->move(0, {250, 50}, half);  // off the slider, below it: still its finger
    EXPECT_FLOAT_EQ(gauge.value(), 7.5f);
    pointer->move(0, {251, 80}, half);
    EXPECT_FLOAT_EQ(gauge.value(), 7.55f) << "height does not matter, only the way along";
    // Layer x 1200 is far beyond the slider's end at 600, so the value is held at 10. The next
    // move, to 1240, gives 10 again.
    pointer->move(0, {600, 160}, half);
    EXPECT_FLOAT_EQ(gauge.value(), 10) << "past the right end, the top of the range";
    pointer->move(0, {620, 160}, half);
    // Three moves changed the value, to 7.5, 7.55 and 10. The fourth left it at 10 and so ran no
    // binding.
    EXPECT_THAT(said(), ElementsAre("gauge", "gauge", "gauge")) << "no change, no binding";
    world->frame();
    EXPECT_EQ(input().touchCount(), 0) << "a finger on a slider is not a touch of the game";

    pointer->up(0, {620, 160}, half);
    // Without the lift this move would bring the value back to 2.5.
    pointer->move(0, {150, 160}, half);
    EXPECT_FLOAT_EQ(gauge.value(), 10) << "lifted, it moves nothing";
    EXPECT_EQ(pointer->slider(0), nullptr);
}

// Each finger keeps its own target, so moves may come in any order. Finger 1 takes Fine to (300 -
// 200) / 400 = 0.25, finger 0 takes Gauge to its end, and neither disturbs Brake, which finger 2
// holds.
TEST_F(ControlsTest, SeveralFingersDragSlidersHoldButtonsAndTouchTheGameAtOnce) {
    pointer->down(0, {300, 320}, screen);   // Gauge at 2.5
    pointer->down(1, {500, 520}, screen);   // Fine at 0.75
    pointer->down(2, {1200, 150}, screen);  // holds Brake
    pointer->down(3, {100, 100}, screen);   // open ground
    pointer->move(1, {300, 520}, screen);
    pointer->move(0, {600, 320}, screen);
    pointer->move(3, {140, 100}, screen);
    EXPECT_FLOAT_EQ(slider("Ui/Gauge").value(), 10);
    EXPECT_FLOAT_EQ(slider("Ui/Fine").value(), 0.25f);
    EXPECT_TRUE(button("Ui/Brake").held());
    world->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).id, 3);
    // Finger 3 went down and moved before the frame. The first frame to see a touch reports Began,
    // even if it has moved since.
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began);
}

// Hiding the layer pauses the drag without ending it. x 400 gives 5, the move made while hidden
// changes nothing, and once the layer is back the next move to x 300 gives 2.5.
TEST_F(ControlsTest, ASliderThatIsHiddenMidDragStaysWhereItWas) {
    pointer->down(0, {400, 320}, screen);
    EXPECT_FLOAT_EQ(slider("Ui/Gauge").value(), 5);
    world->findPath("Ui")->getComponent<UiLayer>()->setEnabled(false);
    pointer->move(0, {600, 320}, screen);
    EXPECT_FLOAT_EQ(slider("Ui/Gauge").value(), 5);
    world->findPath("Ui")->getComponent<UiLayer>()->setEnabled(true);
    pointer->move(0, {300, 320}, screen);
    EXPECT_FLOAT_EQ(slider("Ui/Gauge").value(), 2.5f) << "shown again, the same finger still drags it";
}

TEST_F(ControlsTest, HeldKeysHoldTheirButtonsTogetherAndWithAFinger) {
    keys({"Q", "E"});
    pointer->down(0, {1200, 150}, screen);
    EXPECT_THAT(said(), ElementsAre("boom down", "bucket down", "brake down"));
    EXPECT_TRUE(button("Ui/Boom").held());
    EXPECT_TRUE(button("Ui/Bucket").held()) << "bound as \"e\", held by \"E\"";
    // Key names match without regard to case here as well: the key went down as "Q" and is looked
    // up as "q".
    EXPECT_EQ(pointer->keyButton("q"), &button("Ui/Boom"));
    world->frames(3);
    EXPECT_THAT(said(), IsEmpty()) << "held, nothing runs again";

    keys({}, {"Q"});
    EXPECT_THAT(said(), ElementsAre("boom up"));
    EXPECT_FALSE(button("Ui/Boom").held());
    EXPECT_TRUE(button("Ui/Bucket").held());
    EXPECT_TRUE(button("Ui/Brake").held());
    // A second down without an up between, as a repeating key would send, must not run onDown
    // again.
    keys({"E"});
    EXPECT_THAT(said(), IsEmpty()) << "a key already down stays down";

    pointer->cancelAll();
    // The button held by a finger is let go before the one held by a key. Boom is missing because
    // its key went up earlier.
    EXPECT_THAT(said(), ElementsAre("brake up", "bucket up"));
    // Input still had E down after the cancel. Its up now arrives for a button already let go, and
    // onUp must not run twice.
    keys({}, {"E"});
    EXPECT_THAT(said(), IsEmpty()) << "let go of already, its key's up does nothing more";
}

TEST_F(ControlsTest, AKeyOnAClickButtonClicksWhenItGoesUpAndAQuickTapIsNeverLost) {
    keys({"Space"});
    EXPECT_THAT(said(), IsEmpty()) << "a click runs on the key's up";
    keys({}, {"Space"});
    EXPECT_THAT(said(), ElementsAre("horn"));

    // Both keys are down and up before the frame. That frame handles the downs alone and leaves
    // the ups to the next, so Boom is held for one frame and Horn's click is heard only in the
    // second.
    keys({"Q", "Space"}, {"Q", "Space"});  // down and up between two frames
    EXPECT_THAT(said(), ElementsAre("boom down"));
    EXPECT_TRUE(button("Ui/Boom").held()) << "held for one whole frame";
    world->frame();
    EXPECT_THAT(said(), ElementsAre("boom up", "horn"));
    EXPECT_FALSE(button("Ui/Boom").held());
}

// Low and High are both bound to H, and High's layer has the higher sortOrder. A tap made between
// frames needs two of them, one for the down and one for the up, hence the extra frame after each
// keys call.
TEST_F(ControlsTest, AKeyPressesTheTopmostBoundButtonAndIsRefusedAsAFingerIs) {
    keys({"H"}, {"H"});
    world->frame();
    EXPECT_THAT(said(), ElementsAre("high")) << "the upper layer's button, not the one under it";
    world->findPath("Top")->getComponent<UiLayer>()->setEnabled(false);
    keys({"H"}, {"H"});
    world->frame();
    EXPECT_THAT(said(), ElementsAre("low")) << "a hidden layer's button is no binding";

    struct Case {
        const char* what;
        // Changes a fresh world so that Locked cannot take a press.
        std::function<void(World&)> refuse;
    };
    // The first case changes nothing, because the scene already makes Locked not interactable.
    const Case cases[] = {
        {"not interactable", [](World&) {}},
        {"hidden layer", [](World& w) { w.findPath("Ui")->getComponent<UiLayer>()->setEnabled(false); }},
        {"inactive", [](World& w) { w.findPath("Ui/Locked")->setActive(false); }},
        {"disabled", [](World& w) { w.findPath("Ui/Locked")->getComponent<Button>()->setEnabled(false); }},
    };
    for (const Case& c : cases) {
        // A fresh world for each case, so no key state or hidden layer is left over from the one
        // before.
        SetUp();
        c.refuse(*world);
        keys({"L"});
        EXPECT_EQ(pointer->keyButton("L"), nullptr) << c.what;
        // Taking presses again while the key is down: its up still clicks nothing.
        world->findPath("Ui")->getComponent<UiLayer>()->setEnabled(true);
        world->findPath("Ui/Locked")->setActive(true);
        button("Ui/Locked").setEnabled(true);
        // Needed in all four cases, since Locked starts out not interactable. With this and the
        // lines above, whatever the case refused is undone before the key goes up.
        button("Ui/Locked").setInteractable(true);
        keys({}, {"L"});
        EXPECT_THAT(said(), IsEmpty()) << c.what;
    }
    // Runs in the last case's world, where Locked now takes presses. The key has to go down anew
    // for the button to be pressed.
    keys({"L"}, {"L"});
    world->frame();
    EXPECT_THAT(said(), ElementsAre("locked down", "locked click")) << "taking presses, it is pressed";
    keys({"Z"}, {"Z"});
    world->frame();
    EXPECT_THAT(said(), IsEmpty()) << "a key bound to nothing presses nothing";
}

}  // namespace
}  // namespace croc::test
