// The ad placements: a panel's interstitial and banner requests on every
// enabling and as button operations, the promotion icons alternating per kind
// of screen, the icon link going through the safe opener, and the empty
// native and format slots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/adsicons_switch.hpp"
#include "game/ads/insterial_call.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::RecordingAdsSdk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The cast lets a const reference reach log(). It is well defined because the callers all pass a
// world that is not itself const, and nothing is changed through it.
std::vector<std::string> gameLines(const croc::World& world) {
    std::vector<std::string> out;
    for (const auto& e : const_cast<croc::World&>(world).log().entries())
        if (e.kind == croc::LogKind::Game) out.push_back(e.text);
    return out;
}

// Only an object, not a whole scene: open() joins it to the test's own objects with a comma.
const char* adManager = R"({ "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] })";

// A world on `objects` (after the ad manager unless `withAdManager` is false), on the recording SDK, started.
class Placements : public ::testing::Test {
  protected:
    void open(const std::string& objects, bool withAdManager = true) {
        // The objects must be valid list entries without a comma at either end, and not empty when
        // the manager is included, or the joined text is no longer valid JSON.
        const std::string list = withAdManager ? std::string(adManager) + ", " + objects : objects;
        world.reset();  // a World resets the class-wide fields when it ends: end the old one first
        world = croc::test::worldWithScene(R"({ "objects": [ )" + list + " ] }");
        // Set before the first frame, so the manager's start goes to the recorder too.
        sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
        world->frame();
        // Drops what the start requested and logged, so tests see only what the placement does.
        // Requests from a panel that is active from the beginning are lost in the same way, which
        // is why the tests on enabling start with an inactive one.
        sdk->clearCalls();
        world->log().clear();
    }
    // Throws on an unknown path, so a mistyped name fails the test with that name in the message
    // instead of crashing on a null pointer.
    croc::SceneObject& object(const std::string& path) const {
        croc::SceneObject* o = world->findPath(path);
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    // The object must carry a Button, since the component is used without a check.
    bool click(const std::string& path) const { return object(path).getComponent<croc::Button>()->press(); }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
};

// The three flags are written into the panel's fields, and interstitialLoaded is the answer the
// SDK will give. The calls and lines are those of one opening, not of the whole test.
struct PanelCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    bool instertial, banner, remove_banner;
    bool interstitialLoaded;
    std::vector<std::string> calls;
    std::vector<std::string> lines;
};

class PanelAds : public Placements, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelAds, RunOnEveryEnablingInOrder) {
    const PanelCase& c = GetParam();
    // The scene is built as text, so the flags have to be spelled as JSON words.
    auto b = [](bool v) { return v ? "true" : "false"; };
    open(std::string(R"({ "name": "Panel", "active": false, "components": [ { "type": "insterial_call",
      "fields": { "instertial": )") +
         b(c.instertial) + R"(, "banner": )" + b(c.banner) + R"(, "remove_banner": )" + b(c.remove_banner) +
         " } } ] }");
    // Has to follow open(), which puts a new recorder in place and would discard an earlier
    // setting.
    sdk->interstitialLoaded = c.interstitialLoaded;
    // The second round shows that the actions belong to enabling and not to a start that happens
    // once. No frame runs in between, so they must take place within setActive() itself.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        object("Panel").setActive(true);
        EXPECT_THAT(sdk->calls(), ElementsAreArray(c.calls));
        EXPECT_THAT(gameLines(*world), ElementsAreArray(c.lines));
        object("Panel").setActive(false);  // closing requests nothing
        EXPECT_THAT(sdk->calls(), ElementsAreArray(c.calls));
        sdk->clearCalls();
        world->log().clear();
    }
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// These must match the recorder's texts exactly. The table below and the button test share them.
const std::string isLoaded = "isInterstitialLoaded", show = "showInterstitial",
                  banner = "showBanner(top center)", dismiss = "dismissBanner";

// InterstitialNotLoaded still expects "instertial show", so that line records the request and not
// an ad on screen. With all flags set the order is interstitial, banner, dismissal, so the banner
// asked for is taken away again in the same opening.
INSTANTIATE_TEST_SUITE_P(
    Flags, PanelAds,
    ::testing::Values(
        PanelCase{"None", false, false, false, true, {}, {}},
        PanelCase{"Interstitial", true, false, false, true, {isLoaded, show}, {"instertial show"}},
        PanelCase{"InterstitialNotLoaded", true, false, false, false, {isLoaded}, {"instertial show"}},
        PanelCase{"Banner", false, true, false, true, {banner}, {"banner show"}},
        PanelCase{"RemoveBanner", false, false, true, true, {dismiss}, {"banner remove"}},
        PanelCase{"InterstitialAndRemoveBanner",
                  true,
                  false,
                  true,
                  true,
                  {isLoaded, show, dismiss},
                  {"instertial show", "banner remove"}},
        PanelCase{"All",
                  true,
                  true,
                  true,
                  true,
                  {isLoaded, show, banner, dismiss},
                  {"instertial show", "banner show", "banner remove"}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Placements, PanelButtonsRunTheSameThreeActions) {
    open(R"({ "name": "Panel", "components": [ { "type": "insterial_call" } ], "children": [
      { "name": "Ad", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": "Panel", "op": "instertail_call" } ] } } ] },
      { "name": "Show", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": "Panel", "op": "banner_call" } ] } } ] },
      { "name": "Hide", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": "Panel", "op": "banner_remove" } ] } } ] } ] })");
    sdk->interstitialLoaded = true;
    // The banner is clicked before the interstitial, the reverse of the order used on enabling, so
    // the lists below show that each button runs its own action alone.
    ASSERT_TRUE(click("Panel/Show"));
    ASSERT_TRUE(click("Panel/Ad"));
    EXPECT_TRUE(sdk->bannerShown());
    ASSERT_TRUE(click("Panel/Hide"));
    EXPECT_FALSE(sdk->bannerShown());
    EXPECT_THAT(sdk->calls(), ElementsAre(banner, isLoaded, show, dismiss));
    EXPECT_THAT(gameLines(*world), ElementsAre("banner show", "instertial show", "banner remove"));
}

TEST_F(Placements, WithoutAnAdManagerAPanelLogsOneFaultAndNoAdLine) {
    open(R"({ "name": "Panel", "active": false, "components": [ { "type": "insterial_call",
      "fields": { "banner": true } } ] })",
         /*withAdManager=*/false);
    object("Panel").setActive(true);
    // The banner request fails before its line is written, so "banner show" must be missing. The
    // fault is contained: it costs one engine line, and the panel still becomes active.
    EXPECT_THAT(gameLines(*world), IsEmpty());
    EXPECT_EQ(world->log().engineCount(), 1u);
    EXPECT_TRUE(object("Panel").activeInHierarchy());
}

// Screens "Menu" and "Shop" carry ordinary icon pairs, "Pause" a pair on a pause screen.
std::string iconScreen(const std::string& name, bool pause) {
    // The icon fields hold full paths: "Pause" gives "Pause/Icon1" and "Pause/Icon2", so the
    // screen must sit at the top of the scene. Both icons start inactive, so one that is seen
    // active was switched on by the component.
    return R"({ "name": ")" + name + R"(", "active": false, "components": [ { "type": "adsicons_switch",
      "fields": { "ads1": ")" +
           name + R"(/Icon1", "ads2": ")" + name + R"(/Icon2", "pausebool": )" + (pause ? "true" : "false") +
           R"( } } ],
      "children": [ { "name": "Icon1", "active": false }, { "name": "Icon2", "active": false } ] })";
}

TEST_F(Placements, IconsAlternateOnEachOpeningPauseScreensApartFromTheOthers) {
    open(iconScreen("Menu", false) + ", " + iconScreen("Shop", false) + ", " + iconScreen("Pause", true));
    struct Opening {
        const char* screen;
        int icon;  // the icon shown: 1 or 2
    };
    // Ordinary screens share one turn: Menu 1, Menu 2, Shop 1, Menu 2, Shop 1. Pause screens keep
    // their own, 1, 2, 1, and the openings are mixed so that a shared count would give wrong
    // icons.
    const Opening openings[] = {{"Menu", 1},  {"Menu", 2}, {"Pause", 1}, {"Shop", 1},
                                {"Pause", 2}, {"Menu", 2}, {"Pause", 1}, {"Shop", 1}};
    for (const Opening& o : openings) {
        const std::string screen = o.screen;
        object(screen).setActive(true);
        // Both icons are checked because an opening must also hide the other one: Icon1 is still
        // switched on from Menu's first opening when the second one shows Icon2.
        EXPECT_EQ(object(screen + "/Icon1").activeSelf(), o.icon == 1) << screen;
        EXPECT_EQ(object(screen + "/Icon2").activeSelf(), o.icon == 2) << screen;
        object(screen).setActive(false);
    }
    EXPECT_EQ(adsicons_switch::x, 1);  // the last ordinary opening showed icon 1
    EXPECT_EQ(adsicons_switch::i, 1);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(Placements, IconCountersLastAcrossSceneLoads) {
    // Builds its own world because open() takes only one scene. The fixture holds no world yet, so
    // there is no old one to end first, and sdk stays null in this test.
    world =
        croc::test::worldWithScenes({{"menu", R"({ "objects": [ )" + iconScreen("Menu", false) + " ] }"},
                                     {"shop", R"({ "objects": [ )" + iconScreen("Shop", false) + " ] }"}});
    world->frame();
    world->findPath("Menu")->setActive(true);
    world->loadScene("shop");
    world->frame();
    // Menu's opening took icon 1, so Shop must show icon 2 although this screen has never been
    // opened and belongs to another scene.
    world->findPath("Shop")->setActive(true);
    EXPECT_TRUE(world->findPath("Shop/Icon2")->activeSelf());
    EXPECT_FALSE(world->findPath("Shop/Icon1")->activeSelf());
}

struct IconLink {
    const char* name;
    // Pasted into the scene text without escaping, so it must not contain quotes or backslashes.
    std::string link;
    bool opened;
};

class IconLinks : public Placements, public ::testing::WithParamInterface<IconLink> {};

TEST_P(IconLinks, OpenOnlyHttpAndHttps) {
    const IconLink& c = GetParam();
    open(R"({ "name": "Icon", "components": [ { "type": "adiconcall" },
      { "type": "Button", "fields": { "onClick": [ { "target": "Icon", "op": "adcall", "arg": ")" +
         c.link + R"(" } ] } } ] })");
    ASSERT_TRUE(click("Icon"));
    // A refusal begins "open url refused" and so never contains "open url: ". That makes the check
    // work for the empty link too, where only the bare prefix is searched for.
    EXPECT_EQ(world->log().contains("open url: " + c.link), c.opened);
    ASSERT_EQ(world->log().engineCount(), 1u);  // opened (headless) or refused, one line either way
    // Reading the last entry needs a log that is not empty, which the assertion above ensures by
    // ending the test otherwise.
    const std::string& line = world->log().entries().back().text;
    // rfind() with position 0 can match only at the start, so this asks whether the line begins
    // with the refusal text.
    EXPECT_EQ(line.rfind("open url refused", 0) == 0, !c.opened) << line;
    EXPECT_TRUE(object("Icon").activeSelf());
}

// The Shell row begins with https and is refused all the same, so a right scheme is not enough by
// itself. The other refused rows have a different scheme, none, or no text at all.
INSTANTIATE_TEST_SUITE_P(Links, IconLinks,
                         ::testing::Values(IconLink{"Https", "https://example.com/store/croc-2", true},
                                           IconLink{"Http", "http://example.com", true},
                                           IconLink{"Market", "market://details?id=x", false},
                                           IconLink{"Shell", "https://exa mple.com;rm", false},
                                           IconLink{"NoScheme", "example.com", false},
                                           IconLink{"Empty", "", false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(Placements, NativeAndFormatSlotsAreReadAndDoNothing) {
    open(R"({ "name": "Slot", "components": [ { "type": "native" }, { "type": "adsformat" } ], "children": [
      { "name": "N1", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": "Slot", "op": "native1" } ] } } ] },
      { "name": "N2", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": "Slot", "op": "native2" } ] } } ] },
      { "name": "N3", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": "Slot", "op": "native3" } ] } } ] } ] })");
    for (const char* button : {"Slot/N1", "Slot/N2", "Slot/N3"})
        EXPECT_TRUE(click(button)) << button;
    // Gives anything the slots might have put off a chance to happen. The log must then be empty
    // of engine lines as well as game lines.
    world->step(1);
    EXPECT_THAT(sdk->calls(), IsEmpty());
    EXPECT_TRUE(world->log().entries().empty());
}

TEST_F(Placements, EveryPlacementIsCallableFromAScript) {
    open(std::string(R"({ "name": "Panel", "components": [ { "type": "insterial_call" } ] },
      { "name": "Icon", "components": [ { "type": "adiconcall" } ] },
      { "name": "Slot", "components": [ { "type": "native" } ] },)") +
         iconScreen("Menu", false));
    croc::ScriptRunner runner(*world, nullptr);
    // The first log line is expected without setting interstitialLoaded, because it is written
    // whether or not an ad is loaded.
    const auto result = runner.runText(R"(
press insterial_call instertail_call
expect log "instertial show"
press insterial_call banner_call
expect log "banner show"
press insterial_call banner_remove
expect log "banner remove"
press adiconcall adcall https://example.com/promo
press native native1
press native native2
press native native3
load 0
frames 1
expect field adsicons_switch.x 0
)");
    EXPECT_TRUE(result.ok());
    // Counts the script's four expect lines, three on the log and one on a field. The presses are
    // not among them, so the opened link is checked separately below.
    EXPECT_EQ(result.passed, 4);
    EXPECT_TRUE(world->log().contains("open url: https://example.com/promo"));
}

}  // namespace
}  // namespace croc::game::test
