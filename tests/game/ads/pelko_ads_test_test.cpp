// The ad manager: its start order over the SDK, the first instance surviving
// every scene load, the exact log lines of each callback, the reward reaching
// the rewarded-bonus button only while it exists, and callbacks from another
// thread arriving on the main thread at the next frame start.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/reflect.hpp"
#include "game/ads/ostrel_ads_rewarded_button1.hpp"
#include "game/ads/pelko_ads_test.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::AdError;
using croc::platform::AdEventKind;
using croc::platform::AdKind;
using croc::platform::RecordingAdsSdk;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Stands in for the rewarded-bonus button: the real button stores itself when started
// (so the ad manager reaches the stand-in through the button's class-wide instance), and
// the stand-in counts the rewards paid to it. These worlds hold only the ad manager of the
// game's types, so the stand-in takes the button's name.
class RewardButtonStandIn : public OstrelAdsRewardedButton1 {
  public:
    static inline int rewards = 0;
    // The thread of the latest reward. Unlike the count it is not reset by options(), so it means
    // something only after a test has seen its own reward counted.
    static inline std::thread::id rewardThread;

    static void describe(croc::TypeBuilder<RewardButtonStandIn>& t) {
        CROC_CLASS_FIELDS(t, instance);
        CROC_OPS(t, bus12);
    }
    // The ad manager knows only the button's class, so its call gets here by virtual dispatch. The
    // base version is not called: a reward in these tests changes the two statics and nothing
    // else.
    void bus12() override {
        ++rewards;
        rewardThread = std::this_thread::get_id();
    }
};

// A placement elsewhere in the game: calls the ad manager through its class-wide instance.
class PlacementStandIn : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<PlacementStandIn>& t) { CROC_OPS(t, show); }
    // The instance is used without a check on purpose of the tests: with no manager alive the call
    // fails here, and callOperation() turns that into a false result and a log line.
    void show() { PelkoAdsTest::instance->Banner_Show(); }
};

// Call this once for each new world, because it also clears the reward count. Passing false leaves
// PelkoAdsTest as the only type in the module: Placement is left out along with the button, so
// scenes with a Shop or Bonus object need the default.
croc::WorldOptions options(bool withButtonType = true) {
    RewardButtonStandIn::rewards = 0;
    croc::WorldOptions o;
    // The flag is captured by value because the module is stored in the returned options and may
    // run after this function's parameter is gone.
    o.modules.push_back(croc::typesModule([withButtonType](croc::TypeRegistry& r) {
        r.add<PelkoAdsTest>("PelkoAdsTest");
        if (!withButtonType) return;
        r.add<RewardButtonStandIn>("OstrelAdsRewardedButton1");
        r.add<PlacementStandIn>("Placement");
    }));
    return o;
}

const char* firstScene = R"({ "objects": [
  { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] } ] })";
// The manager's object is named LevelAds, not AdManager, so that findPath() can tell it from one
// that survived from the first scene while both are alive.
const char* levelScene = R"({ "objects": [
  { "name": "LevelAds", "components": [ { "type": "PelkoAdsTest" } ] },
  { "name": "Shop", "components": [ { "type": "Placement" } ] } ] })";
// There is no ad manager here, so a call made from Shop can only reach one carried over from an
// earlier scene.
const char* plainScene = R"({ "objects": [
  { "name": "Shop", "components": [ { "type": "Placement" } ] } ] })";
// The button comes without an ad manager, so a reward reaches it only through a manager that was
// started in another scene.
const char* buttonScene = R"({ "objects": [
  { "name": "Bonus", "components": [ { "type": "OstrelAdsRewardedButton1" } ] } ] })";

// Keeps the text of the game's own entries in log order. Engine entries are left out, which is why
// tests check engineCount() beside these lines.
std::vector<std::string> gameLines(croc::World& world) {
    std::vector<std::string> out;
    for (const auto& e : world.log().entries())
        if (e.kind == croc::LogKind::Game) out.push_back(e.text);
    return out;
}

// A world on `scenes` with the recording SDK in place before the first frame, so it sees every call.
class AdManagerTest : public ::testing::Test {
  protected:
    // Builds the world but runs no frame: components start in the first frame, so the test must
    // run it once the SDK is in place. Scenes after the first are reached through load().
    void open(const std::vector<std::pair<std::string, std::string>>& scenes, bool withButtonType = true) {
        world =
            croc::test::worldWithScenes(scenes, options(withButtonType), croc::test::GameTypes::OnlyGiven);
        // setSdk() takes ownership and returns a reference. The fixture's pointer is only borrowed
        // and must not be used after the world is gone or another SDK is set.
        sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
    }
    // When this returns, the new scene's objects exist but have not started yet. A test that needs
    // their start, such as the button storing itself, has to run one more frame.
    void load(const std::string& name) {
        world->loadScene(name);
        world->frame();  // the load happens at the end of this frame
    }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
};

TEST_F(AdManagerTest, FirstStartSetsPrivacyRegistersCallbacksInitialisesAndShowsTheBanner) {
    open({{"first", firstScene}});
    world->frame();
    // The matcher fixes both the order and the absence of other calls. Privacy settings and all
    // four callbacks come before initialize, so no event can arrive unhandled, and the banner is
    // requested in the same frame although this test fires no initialization result.
    EXPECT_THAT(sdk->calls(),
                ElementsAre("setUserConsent(true)", "setAgeRestrictedUser(false)", "setDoNotSell(false)",
                            "setInitializationCallback", "setBannerCallback", "setInterstitialCallback",
                            "setRewardedVideoCallback", "setBuildConfiguration(adaptiveBanner=false)",
                            "initialize", "showBanner(top center)"));
    EXPECT_TRUE(PelkoAdsTest::first);
    EXPECT_EQ(PelkoAdsTest::instance.get(), world->findPath("AdManager")->getComponent<PelkoAdsTest>());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(AdManagerTest, OnlyTheFirstAdManagerSurvivesLaterOnesReplaceTheInstanceWhileTheyLive) {
    open({{"first", firstScene}, {"level", levelScene}, {"plain", plainScene}});
    world->frame();
    // These raw pointers stay usable across the loads below only because this object is kept.
    // Comparing addresses shows that it is the same object and not a new one with an equal name.
    croc::SceneObject* survivor = world->findPath("AdManager");
    PelkoAdsTest* firstManager = survivor->getComponent<PelkoAdsTest>();

    // A scene without an ad manager: the first one is still there and still the instance.
    load("plain");
    ASSERT_EQ(world->findPath("AdManager"), survivor);
    EXPECT_EQ(PelkoAdsTest::instance.get(), firstManager);
    // Drops the calls of the first start, which include a showBanner of their own, so the single
    // entry expected below can only come from Shop.
    sdk->clearCalls();
    EXPECT_TRUE(world->callOperation(*world->findPath("Shop")->getComponent<PlacementStandIn>(), "show"));
    EXPECT_THAT(sdk->calls(), ElementsAre("showBanner(top center)"));

    // A later ad manager takes the instance and starts over, but is not kept.
    load("level");
    // The level's manager exists by now but starts in the next frame, so clearing here separates
    // its start from what went before. The counts of 1 below also show that the survivor does not
    // start a second time.
    sdk->clearCalls();
    world->frame();
    PelkoAdsTest* levelManager = world->findPath("LevelAds")->getComponent<PelkoAdsTest>();
    EXPECT_EQ(PelkoAdsTest::instance.get(), levelManager);
    EXPECT_EQ(sdk->count("initialize"), 1u);
    EXPECT_EQ(sdk->count("showBanner(top center)"), 1u);
    // Being the instance and being kept are separate things: the newest manager holds the first
    // role, while only the earliest one has the second.
    EXPECT_FALSE(levelManager->object().survivesLoad());
    EXPECT_EQ(world->findPath("AdManager"), survivor);

    // Its scene ends: calls through the instance still reach the SDK (through the survivor),
    // and the callbacks it registered still log.
    load("plain");
    EXPECT_EQ(world->findPath("LevelAds"), nullptr);
    // Once the level's manager is gone the instance names the survivor again and is not left
    // empty, even though the survivor did not start anew.
    EXPECT_EQ(PelkoAdsTest::instance.get(), firstManager);
    sdk->clearCalls();
    world->log().clear();
    EXPECT_TRUE(world->callOperation(*world->findPath("Shop")->getComponent<PlacementStandIn>(), "show"));
    EXPECT_THAT(sdk->calls(), ElementsAre("showBanner(top center)"));
    // Two managers have registered a banner callback by now, and the later one is destroyed. One
    // event must still write its two lines, and write them once, not once per manager.
    EXPECT_TRUE(sdk->fire(AdKind::Banner, AdEventKind::Opened));
    EXPECT_THAT(gameLines(*world), ElementsAre("[Pelko Trune] BannerdDelegate:AdOpened\n",
                                               "[Pelko Trune] Banner ad has been shown."));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(AdManagerTest, WithNoAdManagerLeftACallThroughTheInstanceIsContainedWithOneLogLine) {
    open({{"first", firstScene}, {"plain", plainScene}});
    world->frame();
    load("plain");
    // The survivor outlives scene loads, so it has to be destroyed explicitly. The frame that
    // follows lets the destruction take effect before the instance is checked.
    world->destroy(*world->findPath("AdManager"));
    world->frame();
    EXPECT_FALSE(PelkoAdsTest::instance.valid());
    sdk->clearCalls();
    // The failure inside show() comes back as false and does not leave callOperation() as an
    // exception, and no call gets as far as the SDK.
    EXPECT_FALSE(world->callOperation(*world->findPath("Shop")->getComponent<PlacementStandIn>(), "show"));
    EXPECT_THAT(sdk->calls(), IsEmpty());
    // The log was not cleared in this test, so this is the total since the world began: the failed
    // call wrote one engine line and the start, the load and the destruction wrote none.
    EXPECT_EQ(world->log().engineCount(), 1u);
    world->frame();  // the frame goes on
}

// One SDK event and the complete game output it must cause, in order. An empty error stands for an
// event without text: "no fill" ends the banner lines with "AdError\nno fill" and "error, no
// fill", while "" leaves them ending in "AdError\n" and "error, ".
struct CallbackCase {
    AdKind kind;
    AdEventKind event;
    std::string error;
    std::vector<std::string> lines;
};

class AdManagerCallbacks : public AdManagerTest, public ::testing::WithParamInterface<CallbackCase> {};

TEST_P(AdManagerCallbacks, WriteTheirExactLogLines) {
    const CallbackCase& c = GetParam();
    open({{"first", firstScene}});
    world->frame();
    // The start may log as well, so the log is emptied to leave only what the fired event writes.
    world->log().clear();
    ASSERT_TRUE(sdk->fire(c.kind, c.event, c.error));
    // The list is compared as a whole because its length differs: a reward event on a banner
    // writes one line, the other cases two.
    EXPECT_THAT(gameLines(*world), ElementsAreArray(c.lines));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// Texts are compared character for character, so their spelling and the line break inside or at
// the end of the first line belong to the expected result. A banner is also sent RewardEarned,
// which must log the event and nothing about a reward. Interstitials have no such row.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, AdManagerCallbacks,
    ::testing::Values(
        CallbackCase{AdKind::Banner,
                     AdEventKind::Opened,
                     "",
                     {"[Pelko Trune] BannerdDelegate:AdOpened\n", "[Pelko Trune] Banner ad has been shown."}},
        CallbackCase{
            AdKind::Banner,
            AdEventKind::Closed,
            "",
            {"[Pelko Trune] BannerdDelegate:AdClosed\n", "[Pelko Trune] Banner ad has been closed."}},
        CallbackCase{
            AdKind::Banner,
            AdEventKind::Error,
            "no fill",
            {"[Pelko Trune] BannerdDelegate:AdError\nno fill", "[Pelko Trune] Banner ad error, no fill"}},
        CallbackCase{AdKind::Banner,
                     AdEventKind::Error,
                     "",
                     {"[Pelko Trune] BannerdDelegate:AdError\n", "[Pelko Trune] Banner ad error, "}},
        CallbackCase{
            AdKind::Banner, AdEventKind::RewardEarned, "", {"[Pelko Trune] BannerdDelegate:AdRewarded\n"}},
        CallbackCase{AdKind::Interstitial,
                     AdEventKind::Opened,
                     "",
                     {"[Pelko Trune] InterstitialAdDelegate:AdOpened\n",
                      "[Pelko Trune] Interstital ad has been shown."}},
        CallbackCase{AdKind::Interstitial,
                     AdEventKind::Closed,
                     "",
                     {"[Pelko Trune] InterstitialAdDelegate:AdClosed\n",
                      "[Pelko Trune] Interstital ad has been closed."}},
        CallbackCase{AdKind::Interstitial,
                     AdEventKind::Error,
                     "timeout",
                     {"[Pelko Trune] InterstitialAdDelegate:AdError\ntimeout",
                      "[Pelko Trune] Interstital ad error, timeout"}},
        CallbackCase{
            AdKind::Interstitial,
            AdEventKind::Error,
            "",
            {"[Pelko Trune] InterstitialAdDelegate:AdError\n", "[Pelko Trune] Interstital ad error, "}},
        CallbackCase{AdKind::RewardedVideo,
                     AdEventKind::Opened,
                     "",
                     {"[Pelko Trune] RewardVideoDelegate:AdOpened\n",
                      "[Pelko Trune] Reward video ad has shown successful."}},
        CallbackCase{AdKind::RewardedVideo,
                     AdEventKind::Closed,
                     "",
                     {"[Pelko Trune] RewardVideoDelegate:AdClosed\n",
                      "[Pelko Trune] Reward video ad has been closed."}},
        CallbackCase{AdKind::RewardedVideo,
                     AdEventKind::Error,
                     "no video",
                     {"[Pelko Trune] RewardVideoDelegate:AdError\nno video",
                      "[Pelko Trune] Reward video ad error, no video"}},
        CallbackCase{
            AdKind::RewardedVideo,
            AdEventKind::Error,
            "",
            {"[Pelko Trune] RewardVideoDelegate:AdError\n", "[Pelko Trune] Reward video ad error, "}},
        CallbackCase{AdKind::RewardedVideo,
                     AdEventKind::RewardEarned,
                     "",
                     {"[Pelko Trune] RewardVideoDelegate:AdRewarded\n",
                      "[Pelko Trune] Reward video ad reward, give rewards to the player."}}));

TEST_F(AdManagerTest, InitialisationResultIsOneLineWithTrueOrFalse) {
    open({{"first", firstScene}});
    world->frame();
    world->log().clear();
    // Both outcomes go through the same registered callback, which may therefore run more than
    // once. The flag is written as True or False with a capital, and the error follows a line
    // break even when it is empty.
    ASSERT_TRUE(sdk->fireInitialization(true));
    ASSERT_TRUE(sdk->fireInitialization(false, AdError{"no network"}));
    EXPECT_THAT(gameLines(*world),
                ElementsAre("[Pelko Trune] InitializeDelegate, success:True, error: \n",
                            "[Pelko Trune] InitializeDelegate, success:False, error: \nno network"));
}

TEST_F(AdManagerTest, TheRewardReachesTheButtonOnlyWhileItsSceneLives) {
    open({{"first", firstScene}, {"menu", buttonScene}, {"plain", plainScene}});
    world->frame();
    load("menu");
    world->frame();  // the button starts and stores itself
    // Checked before the event, because without a stored button the reward would only be logged
    // and the count below would fail for another reason.
    ASSERT_TRUE(OstrelAdsRewardedButton1::instance.valid());

    ASSERT_TRUE(sdk->fire(AdKind::RewardedVideo, AdEventKind::RewardEarned));
    EXPECT_EQ(RewardButtonStandIn::rewards, 1);

    // This load ends the button's scene but not the manager, so the same callback runs again with
    // no button to pay. The count stays at 1, both lines are still written, and no engine line
    // appears.
    load("plain");
    world->log().clear();
    ASSERT_TRUE(sdk->fire(AdKind::RewardedVideo, AdEventKind::RewardEarned));
    EXPECT_EQ(RewardButtonStandIn::rewards, 1);
    EXPECT_THAT(gameLines(*world),
                ElementsAre("[Pelko Trune] RewardVideoDelegate:AdRewarded\n",
                            "[Pelko Trune] Reward video ad reward, give rewards to the player."));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// Here the button is not just absent from the scene but unknown to the type registry. The callback
// must still write its two lines without an engine fault.
TEST_F(AdManagerTest, WithoutTheButtonTypeTheRewardIsOnlyLogged) {
    open({{"first", firstScene}}, /*withButtonType=*/false);
    world->frame();
    world->log().clear();
    ASSERT_TRUE(sdk->fire(AdKind::RewardedVideo, AdEventKind::RewardEarned));
    EXPECT_EQ(gameLines(*world).size(), 2u);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// Repeated requests are passed on and not merged, even while a banner is up. One dismissal is
// enough to end both.
TEST_F(AdManagerTest, BannerShowTwiceRequestsItTwiceThenHideDismissesIt) {
    open({{"first", firstScene}});
    world->frame();
    sdk->clearCalls();
    PelkoAdsTest::instance->Banner_Show();
    PelkoAdsTest::instance->Banner_Show();
    EXPECT_TRUE(sdk->bannerShown());
    PelkoAdsTest::instance->Banner_Hide();
    EXPECT_THAT(sdk->calls(),
                ElementsAre("showBanner(top center)", "showBanner(top center)", "dismissBanner"));
    EXPECT_FALSE(sdk->bannerShown());
}

TEST_F(AdManagerTest, FullScreenAdsAreShownOnlyWhenLoaded) {
    open({{"first", firstScene}});
    world->frame();
    struct Case {
        bool loaded;
        std::vector<std::string> calls;
    };
    // With nothing loaded each operation only asks the SDK, which gives two calls. With both
    // loaded each question is followed by its show, which gives four.
    for (const Case& c :
         {Case{false, {"isInterstitialLoaded", "isRewardedVideoLoaded"}},
          Case{true,
               {"isInterstitialLoaded", "showInterstitial", "isRewardedVideoLoaded", "showRewardedVideo"}}}) {
        SCOPED_TRACE(c.loaded);
        sdk->interstitialLoaded = c.loaded;
        sdk->rewardedVideoLoaded = c.loaded;
        // The recorder adds up calls, so without this the second round would still contain the two
        // questions of the first.
        sdk->clearCalls();
        // The result is true in both rounds: an ad that is not loaded is an ordinary outcome for
        // these operations and not a failure.
        EXPECT_TRUE(world->callOperation(*PelkoAdsTest::instance, "instertial_show"));
        EXPECT_TRUE(world->callOperation(*PelkoAdsTest::instance, "RewardedVideo_show"));
        EXPECT_THAT(sdk->calls(), ElementsAreArray(c.calls));
    }
}

// The simulated SDK: events posted from another thread wait for the next frame start
// and then run the class's callbacks on the main thread.
TEST(AdManagerSimulated, CallbacksFromAnotherThreadArriveOnTheMainThreadAtTheNextFrameStart) {
    auto world = croc::test::worldWithScenes({{"menu", std::string(R"({ "objects": [
      { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
      { "name": "Bonus", "components": [ { "type": "OstrelAdsRewardedButton1" } ] } ] })")}},
                                             options(), croc::test::GameTypes::OnlyGiven);
    // No recording SDK is set here, so the service still has its simulated one. The check comes
    // first because everything below goes through this pointer.
    auto* simulated = world->system<croc::platform::AdsService>()->simulated();
    ASSERT_NE(simulated, nullptr);
    world->frame();  // starts: initialise (its result is queued for the next frame)
    EXPECT_TRUE(simulated->initialized());
    EXPECT_FALSE(world->log().contains("[Pelko Trune] InitializeDelegate, success:True, error: \n"));
    world->frame();
    EXPECT_TRUE(world->log().contains("[Pelko Trune] InitializeDelegate, success:True, error: \n"));

    std::thread sdkThread([simulated] {
        simulated->report(AdKind::RewardedVideo, croc::platform::makeAdEvent(AdEventKind::RewardEarned));
    });
    // Joining before the checks means the report has certainly finished, so the missing line shows
    // that delivery waits for a frame and not that the thread was slow.
    sdkThread.join();
    const std::string reward = "[Pelko Trune] Reward video ad reward, give rewards to the player.";
    EXPECT_FALSE(world->log().contains(reward));
    EXPECT_EQ(RewardButtonStandIn::rewards, 0);
    world->frame();
    EXPECT_TRUE(world->log().contains(reward));
    EXPECT_EQ(RewardButtonStandIn::rewards, 1);
    // The event was posted from sdkThread, yet the reward must be paid on the thread that runs the
    // frame, which is the one running this test.
    EXPECT_EQ(RewardButtonStandIn::rewardThread, std::this_thread::get_id());
}

TEST(AdManagerSimulated, ARewardedVideoPlaysOnceLoadedAndPaysAtItsEnd) {
    auto world = croc::test::worldWithScenes({{"menu", std::string(R"({ "objects": [
      { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
      { "name": "Bonus", "components": [ { "type": "OstrelAdsRewardedButton1" } ] } ] })")}},
                                             options(), croc::test::GameTypes::OnlyGiven);
    auto* simulated = world->system<croc::platform::AdsService>()->simulated();
    world->frame();
    PelkoAdsTest::instance->RewardedVideo_show();  // nothing loaded yet: nothing shows
    world->frame();
    EXPECT_FALSE(simulated->showing());

    simulated->setAvailable(AdKind::RewardedVideo, true);
    // Being available does not show anything by itself, so the video is requested again. showing()
    // is true straight after the call, while the log is read only after a frame has delivered the
    // event.
    PelkoAdsTest::instance->RewardedVideo_show();
    EXPECT_TRUE(simulated->showing(AdKind::RewardedVideo));
    world->frame();
    EXPECT_TRUE(world->log().contains("[Pelko Trune] Reward video ad has shown successful."));
    EXPECT_EQ(RewardButtonStandIn::rewards, 0);
    // Opening the video has paid nothing. Ending it yields both the closing line and the one
    // reward within the next frame.
    ASSERT_TRUE(simulated->finish());
    world->frame();
    EXPECT_TRUE(world->log().contains("[Pelko Trune] Reward video ad has been closed."));
    EXPECT_EQ(RewardButtonStandIn::rewards, 1);
}

}  // namespace
}  // namespace croc::game::test
