// Buttons as a player presses them, and layers that show and hide them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "engine/ui/ui_types.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The events whose text contains `part`.
std::vector<std::string> containing(const std::vector<std::string>& events, const std::string& part) {
    // Matches keep their recorded order, so an ElementsAre check on the result still tests the
    // sequence.
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

// A menu layer with a nested panel layer; the buttons call the Recorder on Logic.
const char* menuScene = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "menu" } } ] },
  { "name": "Canvas", "components": [ { "type": "UiLayer" } ], "children": [
    { "name": "Play", "components": [ { "type": "Button", "fields": {
        "x": 100, "y": 100, "width": 200, "height": 80,
        "onClick": [ { "target": "Logic", "op": "ping" },
                     { "target": "Logic", "op": "pingWith", "arg": 3 },
                     { "target": "Logic", "op": "say", "arg": "https://example.org/croc" } ] } } ] },
    { "name": "Panel", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Level2", "components": [ { "type": "Button", "fields": {
          "onClick": [ { "target": "Logic", "op": "pingWith", "arg": 2 } ] } } ] } ] },
    { "name": "Up", "components": [
        { "type": "Image" },
        { "type": "Button", "fields": {
            "onDown": [ { "target": "Logic", "op": "say", "arg": "down" } ],
            "onUp": [ { "target": "Logic", "op": "say", "arg": "up" } ] } } ] } ] }
]})";

// Each test gets a fresh world built from menuScene. Loading and the first frame are already over
// and their events dropped, so the first takeEvents() in a test returns only what the test itself
// caused.
class ButtonTest : public ::testing::Test {
  public:
    void SetUp() override {
        WorldOptions options;
        // The UI types have to be in the options before the scene is read, because menuScene names
        // UiLayer, Button and Image as component types.
        options.modules.push_back(typesModule(&registerUiTypes));
        world = worldWithScene(menuScene, std::move(options));
        world->frame();
        // takeEvents() hands over the recorded events and empties the record, so this call throws
        // away what start-up produced.
        takeEvents();
    }
    // Both lookups dereference without a check: the path must name an object that has the
    // component. The references belong to the current world, so fetch them again after another
    // SetUp().
    Button& button(const char* path) { return *world->findPath(path)->getComponent<Button>(); }
    UiLayer& layer(const char* path) { return *world->findPath(path)->getComponent<UiLayer>(); }

    std::unique_ptr<World> world;
};

// ElementsAre compares the whole list, so a missing, extra or reordered binding fails. The three
// bindings also cover no argument, a number and a text.
TEST_F(ButtonTest, AClickRunsEveryBindingInOrderWithItsArgument) {
    EXPECT_TRUE(button("Canvas/Play").press());
    EXPECT_THAT(takeEvents(), ElementsAre("menu ping", "menu ping 3", "menu say https://example.org/croc"));
}

// Every case blocks the same button, Level2. It sits under two nested layers, so it can be refused
// because of itself, its object, a parent object or either layer.
TEST_F(ButtonTest, APressIsRefusedWhenAPlayerCouldNotMakeIt) {
    struct Case {
        const char* what;
        std::function<void(ButtonTest&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"object inactive", [](ButtonTest& t) { t.world->findPath("Canvas/Panel/Level2")->setActive(false); },
         "its object is inactive"},
        {"parent of the layer inactive",
         [](ButtonTest& t) { t.world->findPath("Canvas/Panel")->setActive(false); },
         "its object is inactive"},
        {"its own layer hidden", [](ButtonTest& t) { t.layer("Canvas/Panel").setEnabled(false); },
         "its layer is hidden"},
        {"the outer layer hidden", [](ButtonTest& t) { t.layer("Canvas").setEnabled(false); },
         "its layer is hidden"},
        {"not interactable", [](ButtonTest& t) { t.button("Canvas/Panel/Level2").setInteractable(false); },
         "the button is not interactable"},
        {"button disabled", [](ButtonTest& t) { t.button("Canvas/Panel/Level2").setEnabled(false); },
         "the button is disabled"},
    };
    for (const Case& c : cases) {
        // A new world for each case keeps one case's change from leaking into the next. The button
        // has to be looked up after this, since the old one went with the old world.
        SetUp();
        Button& b = button("Canvas/Panel/Level2");
        // Checking that the button can be pressed beforehand proves that the refusal below comes
        // from the change made by this case.
        ASSERT_TRUE(b.canPress()) << c.what;
        c.make(*this);
        EXPECT_FALSE(b.canPress()) << c.what;
        // The reason is compared by its characters, not by pointer, and must match the table
        // exactly.
        EXPECT_STREQ(b.refusal(), c.why) << c.what;
        EXPECT_FALSE(b.press()) << c.what;
        EXPECT_THAT(takeEvents(), IsEmpty()) << c.what << ": a refused press runs nothing";
    }
}

TEST_F(ButtonTest, ShowingTheLayerAgainTakesPressesAgain) {
    layer("Canvas/Panel").setEnabled(false);
    EXPECT_FALSE(button("Canvas/Panel/Level2").press());
    EXPECT_TRUE(button("Canvas/Play").press()) << "hiding the panel leaves the outer layer's buttons alone";
    // Drops the three events of the Play click, so the last check sees only those of Level2.
    takeEvents();
    layer("Canvas/Panel").setEnabled(true);
    EXPECT_TRUE(button("Canvas/Panel/Level2").press());
    EXPECT_THAT(takeEvents(), ElementsAre("menu ping 2"));
}

TEST_F(ButtonTest, AHeldButtonRunsItsDownAndUpBindings) {
    Button& up = button("Canvas/Up");
    // hold() runs the onDown bindings at once, without waiting for a frame, and returns whether
    // the button took the finger.
    EXPECT_TRUE(up.hold());
    EXPECT_TRUE(up.held());
    EXPECT_THAT(takeEvents(), ElementsAre("menu say down"));
    world->frames(3);
    // The events are filtered by "say" because the Recorder also writes an event for each frame,
    // so the full list is not empty here.
    EXPECT_THAT(containing(takeEvents(), "say"), IsEmpty()) << "holding runs down once, not every frame";
    EXPECT_TRUE(up.release());
    EXPECT_FALSE(up.held());
    EXPECT_THAT(takeEvents(), ElementsAre("menu say up"));

    // With the button not interactable, hold() is refused, so release() has nothing to let go and
    // returns false as well. Neither runs a binding.
    up.setInteractable(false);
    EXPECT_FALSE(up.hold());
    EXPECT_FALSE(up.release());
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_FALSE(up.press()) << "a held button has no click bindings, and refuses like any other";
}

TEST_F(ButtonTest, TheButtonsPictureIsTheImageOnItsObject) {
    // image() looks only at the button's own object: Up carries an Image beside its Button, while
    // Play has none and gives null.
    ASSERT_NE(button("Canvas/Up").image(), nullptr);
    EXPECT_EQ(button("Canvas/Up").image(), world->findPath("Canvas/Up")->getComponent<Image>());
    EXPECT_EQ(button("Canvas/Play").image(), nullptr);
}

TEST_F(ButtonTest, HidingALayerDeactivatesNothingAndSendsNoLifecycleEvents) {
    // A behaviour under the layer keeps running while the layer is hidden.
    SceneObject& watcher = world->createObject("Watcher", world->findPath("Canvas/Panel"));
    auto& rec = watcher.addComponent<Recorder>();
    rec.label = "panel";
    // Running a frame and dropping its events keeps whatever the new Recorder reports on being
    // added out of the check for disabled events.
    world->frame();
    takeEvents();

    layer("Canvas").setEnabled(false);
    layer("Canvas/Panel").setEnabled(false);
    EXPECT_THAT(takeEvents(), IsEmpty()) << "no disabled events";
    // Hiding a layer is separate from activity: objects and components below it still count as
    // active, although their buttons refuse presses.
    EXPECT_TRUE(world->findPath("Canvas/Panel/Level2")->activeInHierarchy());
    EXPECT_TRUE(button("Canvas/Panel/Level2").isActiveAndEnabled());
    EXPECT_TRUE(rec.isActiveAndEnabled());
    world->frame();
    // Logic's Recorder writes frame events too, so the list is narrowed to the label "panel"
    // first.
    EXPECT_THAT(eventsOf(takeEvents(), "panel"), Contains("panel frame")) << "it keeps running";

    layer("Canvas").setEnabled(true);
    layer("Canvas/Panel").setEnabled(true);
    EXPECT_THAT(takeEvents(), IsEmpty()) << "no enabled events either";
}

TEST_F(ButtonTest, ShownFollowsEveryLayerAbove) {
    UiLayer& outer = layer("Canvas");
    UiLayer& panel = layer("Canvas/Panel");
    // shown() depends on the layer's own flag and on the layers above it, while enabled() reads
    // only the layer's own flag.
    EXPECT_TRUE(panel.shown());
    outer.setEnabled(false);
    EXPECT_FALSE(panel.shown()) << "a nested layer is hidden with its parent layer";
    EXPECT_TRUE(panel.enabled()) << "but keeps its own flag";
    EXPECT_EQ(button("Canvas/Panel/Level2").layer(), &panel) << "an element's layer is the nearest one";
}

TEST_F(ButtonTest, AClickRunsToItsEndWhenABindingDeactivatesItsTarget) {
    auto* rec = world->findPath("Logic")->getComponent<Recorder>();
    Button& play = button("Canvas/Play");
    // A binding made by hand holds the target, the index of the operation in the target's type,
    // its name and an empty argument. It goes in front of the three from the scene.
    Binding first{rec, rec->type().operationIndex("deactivateSelf"), "deactivateSelf", {}};
    play.onClick.items().insert(play.onClick.items().begin(), first);
    EXPECT_TRUE(play.press());
    // The first binding makes its own target inactive and still finishes, as "still running"
    // shows. The other three then run on that same inactive target.
    EXPECT_THAT(takeEvents(), ElementsAre("menu disabled", "menu still running", "menu ping", "menu ping 3",
                                          "menu say https://example.org/croc"));
}

TEST_F(ButtonTest, TheButtonUnderThePointIsHitOnAScaledScreen) {
    // Play is at 100..300 x 100..180 on a 1280 x 720 layer; the screen is twice as big.
    Vec2 screen(2560, 1440);
    // The scale is 2560 / 1280 = 2, so the point (400, 280) becomes (200, 140) on the layer, the
    // middle of Play.
    EXPECT_EQ(hitTest(*world, Vec2(400, 280), screen).button, &button("Canvas/Play"));
    // This is the way back: the middle is 100 + 200 / 2 = 200 and 100 + 80 / 2 = 140, then both
    // are doubled.
    EXPECT_EQ(screenCentre(button("Canvas/Play"), screen), Vec2(400, 280));
    // This point becomes (500, 500) on the layer, where no element lies.
    EXPECT_EQ(hitTest(*world, Vec2(1000, 1000), screen).element, nullptr);
    layer("Canvas").setEnabled(false);
    EXPECT_EQ(hitTest(*world, Vec2(400, 280), screen).element, nullptr) << "a hidden layer takes no touch";
}

}  // namespace
}  // namespace croc::test
