// The cross-promotion panel: one promotion after another on successive
// openings (the index shared by every panel, across scenes), the game all but
// stopped while a panel is open, and closing putting back what was in force
// when it opened: over the real pause menu with the sound off, time stays
// frozen and audio stays paused. Links open only when they are http or https.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio.hpp"
#include "engine/ui/button.hpp"
#include "game/ads/crosspromotion.hpp"
#include "game/hunt/pause_quorvin.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

// Tests write a scene from text pieces: panel() makes one panel, scene() joins the pieces, and
// open() loads them into a new world with a recording ads SDK and the chosen sound setting. A
// panel opens and closes with its object's active state, and the tests compare the clock's time
// scale and the audio pause flag before, during and after. The index crosspromotion::adnumb
// belongs to the class and not to a panel, so it carries over between panels and scenes until the
// world ends.
constexpr float openScale = 1e-8f;
// The time scale the pause menu sets. It and openScale are both close to zero, but EXPECT_FLOAT_EQ
// compares relative to the size of the numbers and so tells them apart.
constexpr float pausedScale = 0.000001f;

// A panel `name` (at `parent`/`name`) with `count` promotions E0.. (inactive) and a button
// "Go" that opens `link` and closes the panel.
std::string panel(const std::string& name, int count, const std::string& link = "https://example.com/game",
                  const std::string& parent = "") {
    // References are full paths from the scene's root, so a nested panel needs its parent in them:
    // panel "A" under "Screen" is "Screen/A", in its list of entries and in the button's target
    // alike.
    const std::string path = parent.empty() ? name : parent + "/" + name;
    std::string entries, refs;
    for (int n = 0; n < count; ++n) {
        const std::string entry = "E" + std::to_string(n);
        // Each entry ends with a comma because the Go button follows it among the children. The
        // list of references has nothing after it, so there the comma goes before every entry but
        // the first. A count of 0 leaves both empty and the JSON still valid.
        entries += R"({ "name": ")" + entry + R"(", "active": false },)";
        refs += std::string(n > 0 ? ", " : "") + "\"" + path + "/" + entry + "\"";
    }
    return R"({ "name": ")" + name + R"(", "active": false,
      "components": [ { "type": "crosspromotion", "fields": { "ads": [ )" +
           refs + R"( ] } } ],
      "children": [ )" +
           entries + R"(
        { "name": "Go", "components": [ { "type": "Button", "fields": { "onClick": [
          { "target": ")" +
           path + R"(", "op": "adcall", "arg": ")" + link + R"(" } ] } } ] } ] })";
}

std::string scene(const std::vector<std::string>& objects) {
    std::string out = R"({ "assets": { "clips": { "click": { "length": 0.2 } } }, "objects": [
      { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] })";
    // AdManager is already in the list, so each piece is led by a comma. One piece may hold
    // several objects, as pauseMenu does.
    for (const auto& o : objects)
        out += ",\n" + o;
    return out + "] }";
}

// Three objects in one piece. The menu finds its canvas and its click sound by name, and the clip
// itself is declared in the assets that scene() writes.
const char* pauseMenu =
    R"({ "name": "PauseCanvas", "components": [ { "type": "UiLayer", "enabled": false } ] },
  { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
  { "name": "Menu", "components": [
      { "type": "Pause_quorvin", "fields": { "pauseCanvas": "PauseCanvas", "button": "Click" } } ] })";

class CrossPromotion : public ::testing::Test {
  protected:
    void open(const std::vector<std::string>& objects, int soundOnOff = 0) {
        world.reset();  // a World resets the class-wide fields when it ends: end the old one first
        world = croc::test::worldWithScene(scene(objects));
        world->system<croc::platform::AdsService>()->setSdk(
            std::make_unique<croc::platform::RecordingAdsSdk>());
        // A value of 1 means sound off, and leaves the audio paused once the frame has run.
        world->settings().set("SoundOnOff", soundOnOff);
        world->frame();
    }
    croc::SceneObject& object(const std::string& path) const {
        croc::SceneObject* o = world->findPath(path);
        // A wrong path fails the test with its name instead of dereferencing null.
        if (o == nullptr) throw std::runtime_error("no object " + path);
        return *o;
    }
    // Opens the panel with every entry hidden first; returns which entries it showed.
    std::vector<int> openPanel(const std::string& name, int count) {
        // Opening a panel does not hide the other entries, so without this an entry shown by an
        // earlier opening would be counted again.
        for (int n = 0; n < count; ++n)
            object(name + "/E" + std::to_string(n)).setActive(false);
        object(name).setActive(true);
        std::vector<int> shown;
        for (int n = 0; n < count; ++n)
            if (object(name + "/E" + std::to_string(n)).activeSelf()) shown.push_back(n);
        return shown;
    }
    float scale() const { return world->clock().timeScale(); }
    bool paused() const { return world->system<croc::Audio>()->paused(); }
    void setState(float timeScale, bool audioPaused) {
        world->clock().setTimeScale(timeScale);
        world->system<croc::Audio>()->setPaused(audioPaused);
    }

    std::unique_ptr<croc::World> world;
};

TEST_F(CrossPromotion, SuccessiveOpeningsShowOnePromotionAfterAnother) {
    struct Case {
        int count;
        std::vector<int> shown;  // entry shown by each opening
    };
    // Every case loads a new world, which sets the shared index back to 0, so each sequence begins
    // with E0.
    for (const Case& c : {Case{2, {0, 1, 0}}, Case{3, {0, 1, 2, 0}}, Case{1, {0, 0}}}) {
        SCOPED_TRACE(c.count);
        open({panel("Promo", c.count)});
        for (std::size_t n = 0; n < c.shown.size(); ++n) {
            EXPECT_THAT(openPanel("Promo", c.count), ::testing::ElementsAre(c.shown[n]));
            EXPECT_FLOAT_EQ(scale(), openScale);
            EXPECT_TRUE(paused());
            object("Promo").setActive(false);
            EXPECT_FLOAT_EQ(scale(), 1);
            EXPECT_FALSE(paused());
        }
        // The index moves on once per opening and wraps at the end of the list: three openings of
        // two entries leave 3 % 2 = 1, four of three leave 1, and two of one leave 0.
        EXPECT_EQ(crosspromotion::adnumb, static_cast<int>(c.shown.size()) % c.count);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// E1 is already shown when the opening picks E0. Both must be active afterwards, since an opening
// shows its own entry and touches no other.
TEST_F(CrossPromotion, OpeningLeavesTheOtherEntriesAsTheyWere) {
    open({panel("Promo", 2)});
    object("Promo/E1").setActive(true);
    object("Promo").setActive(true);
    EXPECT_TRUE(object("Promo/E0").activeSelf());
    EXPECT_TRUE(object("Promo/E1").activeSelf());
    const croc::TypeInfo* type = world->registry().find("crosspromotion");
    ASSERT_EQ(type->expectations.size(), 1u);
    // An expectation answers with a problem or with nullopt, and a panel with entries has no
    // problem to report.
    EXPECT_EQ(type->expectations[0].check(*object("Promo").getComponent<crosspromotion>()), std::nullopt);
}

TEST_F(CrossPromotion, ClosingOverThePauseMenuWithSoundOffKeepsItFrozenAndMuted) {
    open({pauseMenu, panel("Promo", 2)}, /*soundOnOff=*/1);
    ASSERT_TRUE(paused());  // sound off
    auto& pauseMenuBehaviour = *object("Menu").getComponent<Pause_quorvin>();
    ASSERT_TRUE(world->callOperation(pauseMenuBehaviour, "pause"));
    ASSERT_FLOAT_EQ(scale(), pausedScale);

    openPanel("Promo", 2);
    EXPECT_FLOAT_EQ(scale(), openScale);
    // Go's binding passes the link to adcall, which opens it and closes the panel in one press.
    ASSERT_TRUE(object("Promo/Go").getComponent<croc::Button>()->press());
    EXPECT_FALSE(object("Promo").activeSelf());
    EXPECT_TRUE(world->log().contains("open url: https://example.com/game"));
    EXPECT_FLOAT_EQ(scale(), pausedScale);
    EXPECT_TRUE(paused());
    // A second of stepping shows that nothing sets the time scale again after the close.
    world->step(1);
    EXPECT_FLOAT_EQ(scale(), pausedScale);

    // Resuming the pause menu brings back normal speed; the player's sound setting still holds.
    ASSERT_TRUE(world->callOperation(pauseMenuBehaviour, "Resume"));
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_TRUE(paused());
    EXPECT_EQ(world->log().engineCount(), 1u);  // only the opener's headless line
}

// The speed and the pause flag vary independently in these cases, so neither can be put back by
// working it out from the other, nor by falling back to normal speed with sound.
TEST_F(CrossPromotion, ClosingPutsBackTheTimeScaleAndPauseFlagInForceWhenItOpened) {
    struct Case {
        float timeScale;
        bool audioPaused;
    };
    for (const Case& c : {Case{1, false}, Case{1, true}, Case{pausedScale, false}, Case{pausedScale, true},
                          Case{0.0001f, false}, Case{0.5f, true}}) {
        SCOPED_TRACE(testing::Message() << c.timeScale << " " << c.audioPaused);
        open({panel("Promo", 2)});
        // Must come before the opening, which is when the state to put back is taken.
        setState(c.timeScale, c.audioPaused);
        openPanel("Promo", 2);
        EXPECT_FLOAT_EQ(scale(), openScale);
        EXPECT_TRUE(paused());
        object("Promo").setActive(false);
        EXPECT_FLOAT_EQ(scale(), c.timeScale);
        EXPECT_EQ(paused(), c.audioPaused);
    }
}

struct LinkCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    std::string link;
    bool opened;
};

class CrossPromotionLinks : public CrossPromotion, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(CrossPromotionLinks, OnlyHttpAndHttpsOpenAndThePanelClosesEitherWay) {
    const LinkCase& c = GetParam();
    open({panel("Promo", 2, c.link)});
    openPanel("Promo", 2);
    ASSERT_TRUE(object("Promo/Go").getComponent<croc::Button>()->press());
    EXPECT_EQ(world->log().contains("open url: " + c.link), c.opened);
    // An opened link and a refused one each write exactly one line, so the last entry read below
    // is the one about this link.
    ASSERT_EQ(world->log().engineCount(), 1u);
    const std::string& line = world->log().entries().back().text;
    EXPECT_EQ(line.rfind("open url refused", 0) == 0, !c.opened) << line;
    EXPECT_FALSE(object("Promo").activeSelf());
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FALSE(paused());
}

INSTANTIATE_TEST_SUITE_P(
    Links, CrossPromotionLinks,
    ::testing::Values(LinkCase{"Https", "https://example.com/other-game?ref=promo", true},
                      LinkCase{"Http", "http://example.com/app", true},
                      LinkCase{"UpperCaseScheme", "HTTPS://example.com", true},
                      LinkCase{"Ftp", "ftp://example.com/file", false},
                      LinkCase{"Script", "javascript:alert(1)", false},
                      LinkCase{"File", "file:///etc/passwd", false}, LinkCase{"Empty", "", false}),
    [](const auto& param) { return std::string(param.param.name); });

// Two panels under one screen open together and close in either order: the state
// before the first opening comes back once both are closed, never earlier.
TEST_F(CrossPromotion, PanelsOpenTogetherPutBackTheStateOnceTheLastCloses) {
    for (bool firstClosesFirst : {true, false}) {
        SCOPED_TRACE(firstClosesFirst);
        open({pauseMenu, panel("A", 2), panel("B", 2)}, /*soundOnOff=*/1);
        ASSERT_TRUE(world->callOperation(*object("Menu").getComponent<Pause_quorvin>(), "pause"));
        openPanel("A", 2);
        // B opens while the time scale is already openScale. Were that put back after the last
        // close, the game would stay all but stopped, so the expected state is the pause menu's,
        // from before A opened.
        openPanel("B", 2);
        object(firstClosesFirst ? "A" : "B").setActive(false);
        EXPECT_FLOAT_EQ(scale(), openScale);
        EXPECT_TRUE(paused());
        object(firstClosesFirst ? "B" : "A").setActive(false);
        EXPECT_FLOAT_EQ(scale(), pausedScale);
        EXPECT_TRUE(paused());
    }
}

TEST_F(CrossPromotion, PanelsUnderOneScreenClosedWithItPutBackTheState) {
    open({R"({ "name": "Screen", "active": false, "children": [ )" +
          panel("A", 2, "https://example.com/a", "Screen") + ", " +
          panel("B", 2, "https://example.com/b", "Screen") + " ] }"});
    // Setting a panel active under an inactive screen does not open it yet. Both open when the
    // screen does, so the state set just below is the one they must put back.
    object("Screen/A").setActive(true);
    object("Screen/B").setActive(true);
    setState(0.25f, false);  // before the screen opens
    object("Screen").setActive(true);
    EXPECT_FLOAT_EQ(scale(), openScale);
    EXPECT_TRUE(paused());
    // The first panel moves the index from 0 to 1 and the second wraps it to 0.
    EXPECT_EQ(crosspromotion::adnumb, 0);  // two openings over lists of two
    object("Screen").setActive(false);
    EXPECT_FLOAT_EQ(scale(), 0.25f);
    EXPECT_FALSE(paused());
}

// The first scene shows entry 0 and the second goes on with entry 1, leaving the index at 2. The
// third scene's list has one entry, so 2 is past its end and the opening starts from 0.
TEST_F(CrossPromotion, TheIndexIsSharedAcrossScenesAndAShorterListStartsAgainFromItsFirst) {
    auto lib = std::vector<std::pair<std::string, std::string>>{{"first", scene({panel("Promo", 3)})},
                                                                {"second", scene({panel("Promo", 3)})},
                                                                {"short", scene({panel("Promo", 1)})}};
    world = croc::test::worldWithScenes(lib);
    world->frame();
    EXPECT_THAT(openPanel("Promo", 3), ::testing::ElementsAre(0));
    world->loadScene("second");
    // The scene asked for is in place after this frame, so the panel is looked up only then.
    world->frame();
    EXPECT_THAT(openPanel("Promo", 3), ::testing::ElementsAre(1));
    world->loadScene("short");
    world->frame();
    EXPECT_THAT(openPanel("Promo", 1), ::testing::ElementsAre(0));
    EXPECT_EQ(crosspromotion::adnumb, 0);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(CrossPromotion, AnEmptyListIsReportedByTheCheckAndItsOpeningFreezesNothing) {
    open({panel("Promo", 0)});
    const croc::TypeInfo* type = world->registry().find("crosspromotion");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->expectations.size(), 1u);
    auto& promo = *object("Promo").getComponent<crosspromotion>();
    EXPECT_TRUE(type->expectations[0].check(promo).has_value());

    // A speed other than 1 makes both mistakes visible: freezing at the failed opening, and
    // resetting to normal speed at the close.
    setState(pausedScale, false);
    object("Promo").setActive(true);  // the index past the empty list aborts the opening
    EXPECT_EQ(world->log().engineCount(), 1u);
    EXPECT_FLOAT_EQ(scale(), pausedScale);
    EXPECT_FALSE(paused());
    // The opening never finished, so the close has nothing to put back and must leave speed and
    // sound alone.
    object("Promo").setActive(false);
    EXPECT_FLOAT_EQ(scale(), pausedScale);
    EXPECT_FALSE(paused());
}

}  // namespace
}  // namespace croc::game::test
