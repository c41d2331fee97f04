// Fingers on the interface: the topmost-first hit test and the routing of
// each finger to a button press or to the game's touches.
#include "engine/ui/ui_pointer.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_element.hpp"
#include "engine/ui/ui_layer.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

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
        takeEvents();
    }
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
    std::vector<std::string> said() {
        std::vector<std::string> out;
        for (auto& e : takeEvents())
            if (e.rfind("r say ", 0) == 0) out.push_back(e.substr(6));
        return out;
    }
    Input& input() { return *world->system<Input>(); }
    Button& button(const char* path) { return *world->findPath(path)->getComponent<Button>(); }

    std::unique_ptr<World> world;
    PointerRouter* pointer = nullptr;
};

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
    world->findPath("High")->getComponent<UiLayer>()->setEnabled(true);
    world->findPath("High/Panel")->setActive(false);
    EXPECT_EQ(hitAt({200, 150}), "Low/Under -> Low/Under") << "nor does an inactive element";
}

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
    EXPECT_THAT(takeEvents(), ElementsAre("r say level"));
}

TEST_F(PointerTest, AClickRunsWhenTheFingerLiftsOverTheButtonItWentDownOn) {
    pointer->down(0, {200, 450}, screen);
    EXPECT_THAT(said(), IsEmpty()) << "a click runs on the lift";
    EXPECT_EQ(pointer->button(0), &button("High/Go"));
    pointer->move(0, {220, 460}, screen);
    pointer->up(0, {220, 460}, screen);
    EXPECT_THAT(said(), ElementsAre("go"));

    pointer->down(0, {200, 450}, screen);
    pointer->up(0, {1200, 700}, screen);  // slid off
    tap(0, {200, 150});                   // on the panel over Under
    tap(0, {450, 450});                   // locked
    EXPECT_THAT(said(), IsEmpty());
    EXPECT_FALSE(pointer->isDown(0));
}

TEST_F(PointerTest, FingersOnButtonsAreTheInterfacesAndTheRestAreTouchesOfTheGame) {
    pointer->down(3, {1000, 150}, screen);  // holds Hold
    pointer->down(0, {450, 450}, screen);   // on the locked button: presses nothing, still not a touch
    pointer->down(1, {1200, 700}, screen);  // open ground
    EXPECT_THAT(said(), ElementsAre("down"));
    EXPECT_FALSE(button("High/Locked").canPress());
    world->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).id, 1);
    EXPECT_EQ(pointer->freeFinger(), 2);

    pointer->move(1, {1180, 690}, screen);
    pointer->move(3, {10, 10}, screen);  // the held button stays held wherever the finger goes
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(input().touch(0).delta, Vec2(-20, -10));
    EXPECT_TRUE(button("Low/Hold").held());

    pointer->up(3, {10, 10}, screen);
    pointer->up(1, {1180, 690}, screen);
    pointer->up(0, {450, 450}, screen);
    EXPECT_THAT(said(), ElementsAre("up"));
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
}

TEST_F(PointerTest, CancellingLetsGoOfHeldButtonsAndClicksNothing) {
    pointer->down(0, {1000, 150}, screen);
    pointer->down(1, {200, 450}, screen);
    pointer->down(2, {1200, 700}, screen);
    pointer->cancelAll();
    EXPECT_THAT(said(), ElementsAre("down", "up"));
    EXPECT_FALSE(button("Low/Hold").held());
    for (int finger : {0, 1, 2})
        EXPECT_FALSE(pointer->isDown(finger));
    world->frame();
    ASSERT_EQ(input().touchCount(), 1);
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Began) << "the game still sees the tap";
    world->frame();
    EXPECT_EQ(input().touch(0).phase, TouchPhase::Ended);
}

TEST_F(PointerTest, AButtonThatGoesAwayUnderTheFingerIsNotClicked) {
    pointer->down(0, {200, 450}, screen);
    world->destroy(*world->findPath("High/Go"));
    world->frame();
    EXPECT_EQ(pointer->button(0), nullptr);
    pointer->up(0, {200, 450}, screen);
    EXPECT_THAT(said(), IsEmpty());
}

}  // namespace
}  // namespace croc::test
