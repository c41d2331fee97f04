// The rewarded-video button: the bonus on a level's win screen (by the stars of
// the level just won) and in the main menu, a bonus text that is not a whole
// number paying nothing, and the reward arriving through the real ad manager,
// both from the recording SDK and from the simulated one after a player's press.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>

#include <string>

#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/ads/ostrel_ads_rewarded_button1.hpp"
#include "game/hunt/script_handler.hpp"
#include "platform/ads/ads_service.hpp"
#include "platform/ads/recording_ads_sdk.hpp"
#include "platform/ads/simulated_ads_sdk.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::platform::AdEventKind;
using croc::platform::AdKind;
using croc::platform::RecordingAdsSdk;
using ::testing::ElementsAre;

struct ButtonScene {
    bool win = false;
    bool main = false;
    std::string bonus = "0";
    int stars = -1;  // the level outcome's StarNumber; < 0: no level outcome in the scene
};

// An ad manager, an optional (idle) level outcome holding the stars of the level just won,
// and a screen with the bonus text and the rewarded-video button bound to AdVidShow.
std::string buttonScene(const ButtonScene& s) {
    std::string outcome;
    if (s.stars >= 0)
        outcome = R"({ "name": "Outcome", "components": [ { "type": "script_handler", "enabled": false,
                       "fields": { "StarNumber": )" +
                  std::to_string(s.stars) + " } } ] },";
    return R"({ "objects": [
      { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },)" +
           outcome + R"(
      { "name": "Screen", "components": [ { "type": "UiLayer" } ], "children": [
        { "name": "Bonus", "components": [ { "type": "Text", "fields": { "text": ")" +
           s.bonus + R"(" } } ] },
        { "name": "Reward", "components": [
          { "type": "Button", "fields": { "onClick": [ { "target": "Screen/Reward", "op": "AdVidShow" } ] } },
          { "type": "OstrelAdsRewardedButton1", "fields": { "win": )" +
           (s.win ? "true" : "false") + R"(, "main": )" + (s.main ? "true" : "false") +
           R"(, "bonus": "Screen/Bonus" } } ] } ] } ] })";
}

// A screen on the recording SDK, started, with `score` stored before.
class RewardedBonus : public ::testing::Test {
  protected:
    void open(const ButtonScene& s, int storedScore = 0) {
        world.reset();  // a World resets the class-wide fields when it ends: end the old one first
        world = croc::test::worldWithScene(buttonScene(s));
        sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
        world->settings().set("score", storedScore);
        world->frame();  // the ad manager registers its callbacks; the button stores itself
    }
    // The SDK reports a rewarded video watched to its end.
    void reward() { ASSERT_TRUE(sdk->fire(AdKind::RewardedVideo, AdEventKind::RewardEarned)); }
    int stored() const { return world->settings().get("score"); }
    const std::string& shown() const {
        return world->findPath("Screen/Bonus")->getComponent<croc::Text>()->text();
    }
    bool click() const { return world->findPath("Screen/Reward")->getComponent<croc::Button>()->press(); }

    std::unique_ptr<croc::World> world;
    RecordingAdsSdk* sdk = nullptr;
};

struct WinCase {
    const char* name;
    std::string bonus;  // the figure the win screen shows
    int stars;
    int added;          // to the stored score
    std::string shown;  // in the bonus text afterwards
    std::size_t faults;
};

class WinScreenBonus : public RewardedBonus, public ::testing::WithParamInterface<WinCase> {};

TEST_P(WinScreenBonus, PaysByTheStarsAndShowsTheDoubledFigure) {
    const WinCase& c = GetParam();
    open({.win = true, .bonus = c.bonus, .stars = c.stars}, 300);
    reward();
    EXPECT_EQ(stored(), 300 + c.added);
    EXPECT_EQ(shown(), c.shown);
    EXPECT_EQ(world->log().engineCount(), c.faults);
    EXPECT_TRUE(world->log().contains("[Pelko Trune] Reward video ad reward, give rewards to the player."));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinScreenBonus,
    ::testing::Values(WinCase{"OneStar", "50", 1, 50, "100", 0}, WinCase{"TwoStars", "75", 2, 100, "150", 0},
                      WinCase{"ThreeStars", "100", 3, 200, "200", 0},
                      WinCase{"SpacesAndSignAreAWholeNumber", " +75 ", 2, 100, "150", 0},
                      WinCase{"NoStarsAddNothingButTheFigureDoubles", "25", 0, 0, "50", 0},
                      // Not a whole number: the read fails, nothing is paid and nothing is shown.
                      WinCase{"Word", "bonus", 3, 0, "bonus", 1}, WinCase{"Empty", "", 3, 0, "", 1},
                      WinCase{"TrailingLetters", "75x", 2, 0, "75x", 1},
                      WinCase{"Fraction", "7.5", 2, 0, "7.5", 1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RewardedBonus, MainMenuRewardsAddFiftyEachAndCountUpInOneVisit) {
    open({.main = true, .bonus = "-"}, 20);
    std::vector<std::string> figures;
    for (int n = 0; n < 3; ++n) {
        reward();
        figures.push_back(shown());
    }
    EXPECT_THAT(figures, ElementsAre("50", "100", "150"));
    EXPECT_EQ(stored(), 20 + 150);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// Near int's top the score and the shown figure stop there instead of wrapping round.
TEST_F(RewardedBonus, TheScoreAndTheFigureStopAtTheHighestNumber) {
    open({.win = true, .main = true, .bonus = "2000000000", .stars = 3}, INT_MAX - 100);
    reward();
    EXPECT_EQ(stored(), INT_MAX);
    EXPECT_EQ(shown(), std::to_string(INT_MAX));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(RewardedBonus, WinAndMainTogetherRunTheWinStepThenTheMainStep) {
    open({.win = true, .main = true, .bonus = "75", .stars = 2}, 0);
    reward();
    EXPECT_EQ(shown(), "200");  // 75 doubled, then 50 more
    EXPECT_EQ(stored(), 100 + 50);
}

TEST_F(RewardedBonus, WinAndMainWithANonNumericBonusStopAtTheReadAndPayNothing) {
    open({.win = true, .main = true, .bonus = "n/a", .stars = 3}, 10);
    reward();
    EXPECT_EQ(shown(), "n/a");
    EXPECT_EQ(stored(), 10);
    EXPECT_EQ(world->log().engineCount(), 1u);
    world->frame();  // the game goes on
}

TEST_F(RewardedBonus, AWinScreenWithoutALevelOutcomePaysNothingAndShowsNothing) {
    open({.win = true, .bonus = "75", .stars = -1}, 10);
    reward();
    EXPECT_EQ(shown(), "75");
    EXPECT_EQ(stored(), 10);
    EXPECT_EQ(world->log().engineCount(), 1u);
}

TEST_F(RewardedBonus, ThePressShowsAVideoOnlyWhenOneIsLoaded) {
    open({.main = true, .bonus = "0"});
    sdk->clearCalls();
    ASSERT_TRUE(click());
    EXPECT_THAT(sdk->calls(), ElementsAre("isRewardedVideoLoaded"));
    sdk->rewardedVideoLoaded = true;
    sdk->clearCalls();
    ASSERT_TRUE(click());
    EXPECT_THAT(sdk->calls(), ElementsAre("isRewardedVideoLoaded", "showRewardedVideo"));
    EXPECT_EQ(stored(), 0);  // the pay waits for the reward
}

TEST_F(RewardedBonus, TheRewardGoesToTheButtonOfTheLatestStartedScreen) {
    world = croc::test::worldWithScene(R"({ "objects": [
      { "name": "AdManager", "components": [ { "type": "PelkoAdsTest" } ] },
      { "name": "MenuBonus", "components": [ { "type": "Text", "fields": { "text": "0" } } ] },
      { "name": "Menu", "components": [ { "type": "OstrelAdsRewardedButton1",
          "fields": { "main": true, "bonus": "MenuBonus" } } ] },
      { "name": "ShopBonus", "components": [ { "type": "Text", "fields": { "text": "0" } } ] },
      { "name": "Shop", "active": false, "components": [ { "type": "OstrelAdsRewardedButton1",
          "fields": { "main": true, "bonus": "ShopBonus" } } ] } ] })");
    sdk = &world->system<croc::platform::AdsService>()->setSdk(std::make_unique<RecordingAdsSdk>());
    world->frame();
    reward();
    world->findPath("Shop")->setActive(true);
    world->frame();  // the shop's button starts and takes the instance
    EXPECT_EQ(OstrelAdsRewardedButton1::instance.get(),
              world->findPath("Shop")->getComponent<OstrelAdsRewardedButton1>());
    reward();
    reward();
    EXPECT_EQ(world->findPath("MenuBonus")->getComponent<croc::Text>()->text(), "50");
    EXPECT_EQ(world->findPath("ShopBonus")->getComponent<croc::Text>()->text(), "100");
    EXPECT_EQ(stored(), 150);
}

// As a player meets it: the video is not loaded yet, then loads, plays and pays at its end.
TEST(RewardedBonusSimulated, APressedVideoPaysTheMenuBonusWhenItEnds) {
    auto world = croc::test::worldWithScene(buttonScene({.main = true, .bonus = "0"}));
    auto* simulated = world->system<croc::platform::AdsService>()->simulated();
    ASSERT_NE(simulated, nullptr);
    auto* button = world->findPath("Screen/Reward")->getComponent<croc::Button>();
    world->frame();
    ASSERT_TRUE(button->press());  // nothing loaded yet: nothing plays, nothing is paid
    world->frame();
    EXPECT_FALSE(simulated->showing());

    world->step(croc::platform::SimulatedAdsSdk::defaultLoadDelay + 0.1);
    ASSERT_TRUE(simulated->isLoaded(AdKind::RewardedVideo));
    ASSERT_TRUE(button->press());
    EXPECT_TRUE(simulated->showing(AdKind::RewardedVideo));
    world->frame();
    EXPECT_EQ(world->settings().get("score"), 0);
    ASSERT_TRUE(simulated->finish());
    world->frame();  // closed, then the reward, delivered at the frame start
    EXPECT_EQ(world->settings().get("score"), 50);
    EXPECT_EQ(world->findPath("Screen/Bonus")->getComponent<croc::Text>()->text(), "50");
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(RewardedBonusScript, AScriptPlaysTheVideoOnAWinScreenAndChecksThePay) {
    auto world = croc::test::worldWithScene(buttonScene({.win = true, .bonus = "100", .stars = 3}));
    croc::ScriptRunner runner(*world, nullptr);
    const auto result = runner.runText(R"(
set score 40
frames 1
sdk rewarded ready
click Screen/Reward
expect field OstrelAdsRewardedButton1.win true
sdk finish
frames 1
expect key score 240
expect text Screen/Bonus 200
expect field OstrelAdsRewardedButton1.score 200
)");
    EXPECT_TRUE(result.ok());
    EXPECT_EQ(result.passed, 4);
}

}  // namespace
}  // namespace croc::game::test
