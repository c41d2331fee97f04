// The small interface behaviours: the pressed picture (btnimagescrp), the
// random colour (imgcolorch), the blink (onoff_script), the tint on contact
// (spritecolor), the panel chain (disabletrue) and the outcome picture
// (endcanvas).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "game/frontend/btnimagescrp.hpp"
#include "game/frontend/disabletrue.hpp"
#include "game/frontend/endcanvas.hpp"
#include "game/frontend/imgcolorch.hpp"
#include "game/frontend/onoff_script.hpp"
#include "game/frontend/spritecolor.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

// The caller owns the world and runs its first frame itself, so a test can write settings or look
// at the scene before any behaviour has started.
std::unique_ptr<croc::World> open(const std::string& json) {
    return croc::test::worldWithScene(json, croc::WorldOptions{});
}

// --- btnimagescrp -----------------------------------------------------------

const char* pictureScene = R"({
  "assets": { "sprites": { "normal": { "color": [1, 1, 1] }, "pressed": { "color": [0.5, 0.5, 0.5] } } },
  "objects": [
    { "name": "Canvas", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Play", "components": [
            { "type": "Image", "fields": { "sprite": "pressed" } },
            { "type": "Button", "fields": { "onDown": [ { "target": "Logic", "op": "ondown" } ] } } ] },
        { "name": "Bare", "components": [ { "type": "Button" } ] } ] },
    { "name": "Logic", "components": [
        { "type": "btnimagescrp", "fields": { "a": "Canvas/Play", "image1": "normal", "imag2": "pressed" } } ] },
    { "name": "BareLogic", "components": [
        { "type": "btnimagescrp", "fields": { "a": "Canvas/Bare", "image1": "normal", "imag2": "pressed" } } ] }
  ] })";

// The world is built with the fixture, before SetUp runs its first frame, so each test gets a
// fresh scene in which both logic objects have started.
class PressedPicture : public ::testing::Test {
  protected:
    void SetUp() override { world->frame(); }
    croc::Button& button() { return componentAt<croc::Button>(*world, "Canvas/Play"); }
    // A missing sprite becomes the word "none", so a failed comparison prints a name instead of
    // following a null sprite.
    std::string picture() {
        const auto& sprite = componentAt<croc::Image>(*world, "Canvas/Play").sprite();
        return sprite ? sprite->name : "none";
    }
    // The default path is the object wired to Canvas/Play. "BareLogic" is wired to a button that
    // has no Image.
    btnimagescrp& logic(const char* path = "Logic") { return componentAt<btnimagescrp>(*world, path); }

    std::unique_ptr<croc::World> world = open(pictureScene);
};

// The scene gives the button the pressed picture on purpose. A behaviour that put its normal
// picture up at the start would change the name and fail here.
TEST_F(PressedPicture, NothingChangesWhenItStarts) {
    world->step(1);
    EXPECT_EQ(picture(), "pressed");  // as the scene set it
}

TEST_F(PressedPicture, APressShowsThePressedPictureForHalfASecond) {
    // The normal picture goes up first, so the pressed one seen below can only come from the
    // press.
    world->callOperation(logic(), "onup");
    ASSERT_EQ(picture(), "normal");
    // The press goes through the button's own onDown list, so this also covers the scene's wiring
    // from Canvas/Play to the ondown operation of Logic.
    ASSERT_TRUE(button().hold());
    EXPECT_EQ(picture(), "pressed");
    // The two steps bracket the half second: 0.45 s is too early for the picture to return, and
    // 0.45 + 0.1 = 0.55 s is past it.
    world->step(0.45);
    EXPECT_EQ(picture(), "pressed");
    world->step(0.1);
    EXPECT_EQ(picture(), "normal");
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(PressedPicture, TwoPressesWithinHalfASecondEachPutTheNormalPictureBack) {
    ASSERT_TRUE(world->callOperation(logic(), "ondown"));
    world->step(0.3);
    ASSERT_TRUE(world->callOperation(logic(), "ondown"));
    world->step(0.25);  // 0.55 s after the first press
    EXPECT_EQ(picture(), "normal");
    // Something else shows the pressed picture; the second press's call still comes 0.5 s after it.
    componentAt<croc::Image>(*world, "Canvas/Play").setSprite(logic().imag2);
    // At 0.75 s the first call is spent and the second is not yet due, so the picture set by hand
    // must still be there.
    world->step(0.2);
    EXPECT_EQ(picture(), "pressed");
    world->step(0.1);  // 0.85 s after the first press
    EXPECT_EQ(picture(), "normal");
}

TEST_F(PressedPicture, AButtonWithoutAPictureIsAFaultOfTheSceneAndSchedulesNothing) {
    // The operation reports failure to its caller and leaves one engine line in the log.
    EXPECT_FALSE(world->callOperation(logic("BareLogic"), "ondown"));
    EXPECT_EQ(world->log().engineCount(), 1u);
    // A delayed call left behind by the failed press would meet the same missing Image within this
    // second and add another line. The unchanged count shows that none was scheduled.
    world->step(1);
    EXPECT_EQ(world->log().engineCount(), 1u);
}

// --- imgcolorch -------------------------------------------------------------

const char* colourScene = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Badge", "components": [ { "type": "Image", "fields": { "color": [0.1, 0.2, 0.3, 0.4] } } ] } ] },
  { "name": "Logic", "components": [ { "type": "imgcolorch", "fields": { "imga": "Canvas/Badge" } } ] } ] })";

// The colour is returned by value, so samples collected over time keep what they saw when the
// image changes later.
croc::Color badge(croc::World& world) {
    return componentAt<croc::Image>(world, "Canvas/Badge").color();
}

TEST(Imgcolorch, ANewBrightOpaqueColourEveryHalfSecondTheFirstHalfASecondAfterTheStart) {
    auto world = open(colourScene);
    const croc::Color initial{0.1f, 0.2f, 0.3f, 0.4f};
    world->frame();
    // Stopping just short of the first change also sets the phase for the loop below: each 0.5 s
    // step then ends shortly before the next change and takes in exactly one new colour.
    world->step(0.45);
    EXPECT_EQ(badge(*world), initial);
    std::vector<croc::Color> seen;
    for (int i = 0; i < 40; ++i) {
        world->step(0.5);
        seen.push_back(badge(*world));
    }
    // Red and green are kept as a pair because std::pair brings the ordering a set needs. The
    // comparison is exact, so a repeated draw would leave fewer entries than samples.
    std::set<std::pair<float, float>> distinct;
    for (const croc::Color& c : seen) {
        // In hue, saturation and value terms the largest channel is the value and the smallest is
        // value × (1 - saturation). Full saturation therefore puts the smallest at 0: value 0.8 at
        // the red hue gives (0.8, 0, 0).
        const float hi = std::max({c.r, c.g, c.b});
        const float lo = std::min({c.r, c.g, c.b});
        EXPECT_GE(hi, 0.5f);  // value 0.5 to 1
        EXPECT_LE(hi, 1.0f);
        EXPECT_NEAR(lo, 0.0f, 1e-6);  // saturation 1
        // The badge starts with alpha 0.4, so an alpha of exactly 1 shows that the draw replaces
        // it as well.
        EXPECT_EQ(c.a, 1.0f);
        distinct.insert({c.r, c.g});
    }
    EXPECT_EQ(distinct.size(), seen.size());  // a fresh draw each time
}

TEST(Imgcolorch, HuesCoverTheWholeWheel) {
    auto world = open(colourScene);
    world->frame();
    // Each flag latches once its channel has strictly led the other two. A tie such as pure yellow
    // counts for neither side. Each channel leads over one third of the wheel, so a hue range cut
    // short would leave a flag unset.
    bool redMost = false, greenMost = false, blueMost = false;
    for (int i = 0; i < 60; ++i) {
        world->step(0.5);
        const croc::Color c = badge(*world);
        redMost = redMost || (c.r > c.g && c.r > c.b);
        greenMost = greenMost || (c.g > c.r && c.g > c.b);
        blueMost = blueMost || (c.b > c.r && c.b > c.g);
    }
    EXPECT_TRUE(redMost && greenMost && blueMost);
}

TEST(Imgcolorch, TheSameSeedGivesTheSameColours) {
    // Each run opens its own world with the same default options. Random state shared between
    // worlds would carry on where the first run stopped and make the second list differ.
    auto run = [] {
        auto world = open(colourScene);
        std::vector<croc::Color> colours;
        for (int i = 0; i < 5; ++i) {
            world->step(0.5);
            colours.push_back(badge(*world));
        }
        return colours;
    };
    const std::vector<croc::Color> first = run();
    EXPECT_EQ(run(), first);
}

TEST(Imgcolorch, ATimeScaleOfZeroHoldsTheColour) {
    auto world = open(colourScene);
    world->frame();
    // The scale drops to 0 only after the first frame, when the behaviour has started. At normal
    // speed the 3 s below would bring six changes, so the untouched colour shows that the wait
    // counts game time.
    world->clock().setTimeScale(0);
    world->step(3);
    EXPECT_EQ(badge(*world), (croc::Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

// --- onoff_script -------------------------------------------------------------

const char* blinkScene = R"({ "objects": [
  { "name": "Other", "components": [ { "type": "Renderer", "enabled": false } ] },
  { "name": "Sign", "components": [ { "type": "Renderer" }, { "type": "onoff_script" } ] },
  { "name": "Lamp", "components": [ { "type": "Renderer" }, { "type": "onoff_script", "fields": { "rendering": "Other" } } ] }
]})";

// This reads the renderer's own enabled flag, which is what the blink switches.
bool drawn(croc::World& world, const char* path) {
    return componentAt<croc::Renderer>(world, path).enabled();
}

TEST(OnoffScript, BlinksHalfASecondOffThenHalfASecondOnFromItsFirstFrame) {
    auto world = open(blinkScene);
    world->frame();
    EXPECT_FALSE(drawn(*world, "Sign"));  // the first call hides it at once
    EXPECT_TRUE(componentAt<onoff_script>(*world, "Sign").hidden());
    struct At {
        double time;
        bool drawn;
    };
    // The times lie in the middle of the half-second stretches, clear of the switching moments. An
    // even number of whole half seconds means off and an odd one means on: 1.25 s holds two, so
    // off; 5.75 s holds eleven, so on. The last row crosses seven switches in one step, so a lost
    // call would show.
    const At table[] = {{0.25, false}, {0.75, true},  {1.25, false},
                        {1.75, true},  {2.25, false}, {5.75, true}};
    for (const At& at : table) {
        // step takes a duration, so the current clock time is subtracted from the wanted one. The
        // first frame and any rounding then do not add up along the table.
        world->step(at.time - world->clock().time());
        SCOPED_TRACE("at " + std::to_string(at.time) + " s");
        EXPECT_EQ(drawn(*world, "Sign"), at.drawn);
        // The behaviour's own flag must stay the opposite of the renderer's, or the next call
        // would switch the wrong way.
        EXPECT_EQ(componentAt<onoff_script>(*world, "Sign").hidden(), !at.drawn);
    }
}

// Lamp names Other in its rendering field, and Other starts switched off. At the start Lamp
// switches Other on, then takes the Renderer on its own object and hides that one instead.
TEST(OnoffScript, ARendererAlreadyHeldIsSwitchedOnBeforeItTakesItsOwn) {
    auto world = open(blinkScene);
    world->frame();
    EXPECT_TRUE(drawn(*world, "Other"));
    EXPECT_FALSE(drawn(*world, "Lamp"));
    world->step(2);
    EXPECT_TRUE(drawn(*world, "Other"));  // no longer its renderer
}

// Empty has no Renderer, so its call in the first frame fails and so does the one half a second
// later: one engine line, then two by 0.6 s. A failing call does not end the repetition, nor does
// it disturb Sign, which is in its second, visible half second by then.
TEST(OnoffScript, WithoutARendererEachCallIsAFaultAndTheOthersBlinkOn) {
    auto world = open(R"({ "objects": [
      { "name": "Empty", "components": [ { "type": "onoff_script" } ] },
      { "name": "Sign", "components": [ { "type": "Renderer" }, { "type": "onoff_script" } ] } ] })");
    world->frame();
    EXPECT_EQ(world->log().engineCount(), 1u);
    world->step(0.6);
    EXPECT_EQ(world->log().engineCount(), 2u);
    EXPECT_TRUE(drawn(*world, "Sign"));
}

TEST(OnoffScript, ATimeScaleOfZeroFreezesTheBlink) {
    auto world = open(blinkScene);
    world->frame();
    // The first frame has already hidden the sign, so time stops in the off state and the sign
    // stays hidden.
    world->clock().setTimeScale(0);
    world->step(3);
    EXPECT_FALSE(drawn(*world, "Sign"));
}

// --- spritecolor --------------------------------------------------------------

struct TintCase {
    // This becomes part of the generated test name, so it must be unique in the list and hold only
    // letters, digits or underscores.
    const char* name;
    const char* var;  // JSON for the field, or "" to leave the default
    const char* tag;  // of the object that enters
    // What Pad shows after the contact. For visitors that must not tint it, this is the material's
    // starting colour.
    croc::Color expected;
};

class SpritecolorTint : public ::testing::TestWithParam<TintCase> {};

TEST_P(SpritecolorTint, OnlyAPlayerEnteringTintsItsOwnMaterial) {
    const TintCase c = GetParam();
    // The text brings its own leading comma because it follows the type entry: "[1, 0, 0, 0.5]"
    // becomes a comma and a fields object holding var. An empty var leaves out the whole object,
    // since an empty value would not be valid JSON.
    const std::string fields =
        std::string(c.var).empty() ? "" : std::string(R"(, "fields": { "var": )") + c.var + " }";
    auto world = open(std::string(R"({
      "assets": { "materials": { "paint": { "color": [0.2, 0.4, 0.6, 1] } } },
      "objects": [
        { "name": "Pad", "components": [
            { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
            { "type": "Renderer", "fields": { "materials": ["paint"] } },
            { "type": "spritecolor")") +
                      fields + R"( } ] },
        { "name": "Wall", "position": [10, 0, 0], "components": [
            { "type": "Renderer", "fields": { "materials": ["paint"] } } ] },
        { "name": "Visitor", "tag": ")" +
                      c.tag + R"(", "position": [-5, 0, 0], "components": [
            { "type": "SphereCollider", "fields": { "radius": 0.5 } } ] } ] })");
    // The visitor is still apart from the pad here: its sphere reaches from x = -5.5 to -4.5,
    // while the trigger box covers -1 to 1. The colour check below proves that nothing is tinted
    // without contact.
    world->step(0.1);
    croc::Renderer& pad = componentAt<croc::Renderer>(*world, "Pad");
    const croc::Color before{0.2f, 0.4f, 0.6f, 1};
    EXPECT_EQ(pad.sharedMaterial()->color, before);
    // Moving the visitor to the centre puts it inside the trigger at once, and the step that
    // follows lets physics notice the entry.
    objectAt(*world, "Visitor").transform().setPosition({0, 0, 0});
    world->step(0.1);
    // The material is fetched again at each check because a tint leaves Pad with a colour of its
    // own while Wall keeps the shared one. A pointer kept from before the contact could still show
    // the old colour.
    EXPECT_EQ(pad.sharedMaterial()->color, c.expected);
    // The shared material, as other renderers see it, keeps its colour.
    EXPECT_EQ(componentAt<croc::Renderer>(*world, "Wall").sharedMaterial()->color, before);
    // Leaving changes nothing back.
    objectAt(*world, "Visitor").transform().setPosition({-5, 0, 0});
    world->step(0.1);
    EXPECT_EQ(pad.sharedMaterial()->color, c.expected);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// The half-transparent red shows that alpha is taken over along with the colour. The default case
// expects alpha 0, so a contact with the field left out makes the material fully transparent, not
// merely black.
INSTANTIATE_TEST_SUITE_P(
    Tags, SpritecolorTint,
    ::testing::Values(TintCase{"PlayerGetsTheColour", "[1, 0, 0, 0.5]", "Player", {1, 0, 0, 0.5f}},
                      TintCase{"DefaultIsTransparentBlack", "", "Player", {0, 0, 0, 0}},
                      TintCase{"OtherTagsChangeNothing", "[1, 0, 0, 0.5]", "cow", {0.2f, 0.4f, 0.6f, 1}},
                      TintCase{
                          "UntaggedChangesNothing", "[1, 0, 0, 0.5]", "Untagged", {0.2f, 0.4f, 0.6f, 1}}),
    [](const ::testing::TestParamInfo<TintCase>& p) { return std::string(p.param.name); });

// --- disabletrue --------------------------------------------------------------

const char* chainScene = R"({ "objects": [
  { "name": "Screens", "children": [
      { "name": "Intro", "components": [ { "type": "disabletrue", "fields": { "nextman": "Screens/Menu" } } ] },
      { "name": "Menu", "active": false },
      { "name": "Lonely", "components": [ { "type": "disabletrue" } ] },
      { "name": "Dormant", "active": false, "components": [
          { "type": "disabletrue", "fields": { "nextman": "Screens/Hidden" } } ] },
      { "name": "Hidden", "active": false } ] } ] })";

struct ChainCase {
    const char* how;
    // A plain function pointer is enough because the lambdas below capture nothing. Each receives
    // the world it acts on.
    void (*disable)(croc::World&);
};

class DisabletrueChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(DisabletrueChain, TheNextPanelShowsWhenTheBehaviourStopsRunning) {
    auto world = open(chainScene);
    world->frame();
    // Menu must start switched off, or the check after the disabling would pass without anything
    // having happened.
    ASSERT_FALSE(objectAt(*world, "Screens/Menu").activeSelf());
    GetParam().disable(*world);
    // A frame runs before the result is read, so these cases do not require the next panel to
    // appear within the call itself.
    world->frame();
    EXPECT_TRUE(objectAt(*world, "Screens/Menu").activeSelf());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// The three ways reach the behaviour through its object's active flag, its own enabled flag and
// the removal of the object. All must end in the same result.
INSTANTIATE_TEST_SUITE_P(
    Ways, DisabletrueChain,
    ::testing::Values(
        ChainCase{"DeactivatingItsObject",
                  [](croc::World& w) { objectAt(w, "Screens/Intro").setActive(false); }},
        ChainCase{"DisablingTheBehaviour",
                  [](croc::World& w) { componentAt<disabletrue>(w, "Screens/Intro").setEnabled(false); }},
        ChainCase{"DestroyingItsObject", [](croc::World& w) { w.destroy(objectAt(w, "Screens/Intro")); }}),
    [](const ::testing::TestParamInfo<ChainCase>& p) { return std::string(p.param.how); });

TEST(Disabletrue, DeactivatingTheParentShowsANextPanelThatIsItselfUnderThatParent) {
    auto world = open(chainScene);
    world->frame();
    // Intro keeps its own active flag and stops running only because its parent does. No frame
    // follows, so Menu must be switched on within this very call.
    objectAt(*world, "Screens").setActive(false);
    // Menu is switched on but stays out of sight under the hidden parent.
    EXPECT_TRUE(objectAt(*world, "Screens/Menu").activeSelf());
    EXPECT_FALSE(objectAt(*world, "Screens/Menu").activeInHierarchy());
}

TEST(Disabletrue, NoNextPanelOrANeverActiveOneChangesNothing) {
    auto world = open(chainScene);
    world->frame();
    // Lonely names no next panel, so its disabling has to cope with an empty reference without
    // logging a fault.
    objectAt(*world, "Screens/Lonely").setActive(false);
    world->frame();
    EXPECT_EQ(world->log().engineCount(), 0u);
    // A behaviour that never ran is never disabled.
    world->destroy(objectAt(*world, "Screens/Dormant"));
    world->frame();
    // Dormant names Hidden as its next panel but was inactive from the start, so destroying it
    // must not switch Hidden on.
    EXPECT_FALSE(objectAt(*world, "Screens/Hidden").activeSelf());
}

// --- endcanvas ----------------------------------------------------------------

const char* outcomeScene = R"({ "objects": [
  { "name": "End", "components": [
      { "type": "endcanvas", "fields": { "imageFailed": "End/Failed", "imageComplete": "End/Complete" } } ],
    "children": [ { "name": "Failed" }, { "name": "Complete" } ] } ] })";

struct OutcomeCase {
    int winorretry;
    // When this is false the winorretry value of the case is not used.
    bool write;  // false: the key was never written
    bool failedShown;
    bool completeShown;
};

class EndcanvasOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(EndcanvasOutcome, ShowsThePictureForTheStoredOutcome) {
    const OutcomeCase c = GetParam();
    auto world = open(outcomeScene);
    // The key has to be in place before the first frame, because the picture is chosen when the
    // behaviour starts.
    if (c.write) world->settings().set(keys::winorretry, c.winorretry);
    world->frame();
    EXPECT_EQ(objectAt(*world, "End/Failed").activeSelf(), c.failedShown);
    EXPECT_EQ(objectAt(*world, "End/Complete").activeSelf(), c.completeShown);
}

// A key never written counts as 0 and shows the failed picture alone; 1 shows the complete picture
// alone. The values 2 and -1 match neither, so both pictures stay on as the scene has them.
INSTANTIATE_TEST_SUITE_P(Values, EndcanvasOutcome,
                         ::testing::Values(OutcomeCase{0, false, true, false},
                                           OutcomeCase{0, true, true, false},
                                           OutcomeCase{1, true, false, true},
                                           OutcomeCase{2, true, true, true},
                                           OutcomeCase{-1, true, true, true}));

// The first frame finds no key and settles on the failed picture. The 1 written afterwards would
// swap the pictures if the key were read again during the following second.
TEST(Endcanvas, ChoosesOnceWhenStarted) {
    auto world = open(outcomeScene);
    world->frame();
    world->settings().set(keys::winorretry, 1);
    world->step(1);
    EXPECT_TRUE(objectAt(*world, "End/Failed").activeSelf());
    EXPECT_FALSE(objectAt(*world, "End/Complete").activeSelf());
}

// --- scene check --------------------------------------------------------------

TEST(InterfaceSceneCheck, NamesTheObjectsThatCannotWork) {
    // The scene pairs a working object with a faulty one for each behaviour: Sign with Ghost, Pad
    // with Wall, Good with Bad. Wall does have a collider, but not one marked as a trigger.
    croc::SceneLibrary library;
    library.add({"menu"}, R"({ "objects": [
      { "name": "Sign", "components": [ { "type": "Renderer" }, { "type": "onoff_script" } ] },
      { "name": "Ghost", "components": [ { "type": "onoff_script" } ] },
      { "name": "Pad", "components": [ { "type": "Renderer" }, { "type": "BoxCollider", "fields": { "isTrigger": true } },
                                       { "type": "spritecolor" } ] },
      { "name": "Wall", "components": [ { "type": "Renderer" }, { "type": "BoxCollider" }, { "type": "spritecolor" } ] },
      { "name": "Bare", "components": [ { "type": "Button" } ] },
      { "name": "Play", "components": [ { "type": "Image" }, { "type": "Button" } ] },
      { "name": "Good", "components": [ { "type": "btnimagescrp", "fields": { "a": "Play" } } ] },
      { "name": "Bad", "components": [ { "type": "btnimagescrp", "fields": { "a": "Bare" } } ] }
    ]})");
    // The checker is handed a way to make worlds, not a world, so the test never opens the scene
    // itself.
    const croc::CheckReport report =
        croc::checkScenes(library, [] { return croc::test::makeWorld(croc::WorldOptions{}); });
    // The match is exact in number and wording but not in order. It therefore also proves that
    // Sign, Pad and Good raise no complaint, and a reworded message has to be changed here too.
    EXPECT_THAT(
        report.problems,
        ::testing::UnorderedElementsAre(
            "<memory:menu>: onoff_script on 'Ghost': no Renderer on its object: nothing blinks",
            "<memory:menu>: spritecolor on 'Wall': no trigger collider on its object: nothing enters it",
            "<memory:menu>: btnimagescrp on 'Bad': button a has no Image on its object: no picture to swap"));
}

}  // namespace
}  // namespace croc::game::test
