// The colour shop: its start, browsing between the five skins, the prices
// (the need is twice the take), ownership and the skin on the crocodile
// material, also as the hunt scene's crocodile sees it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/render/renderer.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"
#include "game/frontend/clrchanger.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

// RockMat begins with skin3, so finding skin0 on it after the first frame proves that the start
// put it there. The text ends in a comma because shopScene() appends the object list straight
// after it.
const char* shopAssets = R"(
  "assets": {
    "clips": { "click": { "length": 0.2 } },
    "textures": { "skin0": { "color": [0.2, 0.5, 0.2, 1] }, "skin1": { "color": [0.8, 0.1, 0.1, 1] },
                  "skin2": { "color": [0.1, 0.1, 0.8, 1], "pattern": "stripes" },
                  "skin3": { "color": [0.9, 0.8, 0.1, 1], "pattern": "spots" },
                  "skin4": { "color": [0.1, 0.1, 0.1, 1], "pattern": "checks" } },
    "materials": { "RockMat": { "texture": "skin3" } } },)";

// Fields a1 to a5 hold skin0 to skin4, so colour k shows field a(k+1). The component's fields
// score1 to score4 are the buy controls, while the stored keys of the same names record ownership.
// Select starts hidden and the four buy controls start shown.
std::string shopScene() {
    return std::string("{") + shopAssets + R"(
  "objects": [
    { "name": "Click", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] },
    { "name": "Left", "components": [ { "type": "Button", "fields": { "x": 0, "onClick": [ { "target": "Shop", "op": "left" } ] } } ] },
    { "name": "Right", "components": [ { "type": "Button", "fields": { "x": 200, "onClick": [ { "target": "Shop", "op": "right" } ] } } ] },
    { "name": "Select", "active": false },
    { "name": "Buy1", "components": [ { "type": "Button", "fields": { "x": 400, "onClick": [ { "target": "Shop", "op": "purchase1" } ] } } ] },
    { "name": "Buy2", "components": [ { "type": "Button", "fields": { "x": 600, "onClick": [ { "target": "Shop", "op": "purchase2" } ] } } ] },
    { "name": "Buy3", "components": [ { "type": "Button", "fields": { "x": 800, "onClick": [ { "target": "Shop", "op": "purchase3" } ] } } ] },
    { "name": "Buy4", "components": [ { "type": "Button", "fields": { "x": 1000, "onClick": [ { "target": "Shop", "op": "purchase4" } ] } } ] },
    { "name": "Score", "components": [ { "type": "Text", "fields": { "y": 100 } } ] },
    { "name": "Score2", "components": [ { "type": "Text", "fields": { "y": 200 } } ] },
    { "name": "Shop", "components": [ { "type": "clrchanger", "fields": {
        "a1": "skin0", "a2": "skin1", "a3": "skin2", "a4": "skin3", "a5": "skin4", "RockMat": "RockMat",
        "left1": "Left", "right1": "Right", "select": "Select",
        "score1": "Buy1", "score2": "Buy2", "score3": "Buy3", "score4": "Buy4",
        "scor": "Score", "scor1": "Score2", "cli": "Click" } } ] } ] })";
}

// A hunt scene whose crocodile renders with the same project-wide material.
const char* huntScene = R"({
  "assets": { "textures": { "skin0": {} }, "materials": { "RockMat": { "texture": "skin0" } } },
  "objects": [ { "name": "Croc", "components": [ { "type": "Renderer", "fields": { "materials": ["RockMat"] } } ] } ] })";

// Both scenes are loaded into one World, so a test can dress the crocodile in the shop and then
// look at it in the hunt scene.
class ShopTest : public ::testing::Test {
  protected:
    // The shop starts in the first frame, with `score`, ownership and `color` as given.
    void open(int score = 0, std::vector<int> owned = {}, int color = 0) {
        world.reset();  // the old World's end resets the class-wide fields, so it goes first
        world = croc::test::worldWithScenes({{"menu", shopScene()}, {"gamplay", huntScene}});
        world->settings().set(keys::score, score);
        // Entries of `owned` must be 1 to 4: skin k is stored under index k - 1, and the free skin
        // 0 has no key. A 0 here would wrap to a huge index.
        for (int k : owned)
            world->settings().set(keys::skinKeys[static_cast<std::size_t>(k - 1)], 1);
        // The start overwrites this colour with 0, so it serves only to show that reset. A test
        // that needs another colour must browse to it, or store it after open().
        world->settings().set(keys::color, color);
        world->frame();
    }

    clrchanger& shop() { return *world->findPath("Shop")->getComponent<clrchanger>(); }
    // This runs the operation directly and skips the button, so it works even when the button
    // would refuse. press() goes through the button and returns false when it is not interactable.
    bool call(const char* op) { return world->callOperation(shop(), op); }
    bool press(const std::string& path) {
        return world->findPath(path)->getComponent<croc::Button>()->press();
    }
    bool interactable(const char* path) {
        return world->findPath(path)->getComponent<croc::Button>()->interactable();
    }
    bool active(const std::string& path) { return world->findPath(path)->activeSelf(); }
    std::string text(const char* path) { return world->findPath(path)->getComponent<croc::Text>()->text(); }
    int key(std::string_view k) { return world->settings().get(k); }
    int clicks() { return world->findPath("Click")->getComponent<croc::AudioSource>()->playCount(); }
    // The name of the texture on the crocodile material.
    std::string skin() {
        // The texture is read from the material that the shop itself refers to, so this reports
        // what was really applied and not what the colour key says.
        auto& texture = shop().RockMat->mainTexture;
        return texture ? texture->name : "none";
    }
    // Which of select and the four buy controls are shown, as "S1234" with '-' for hidden.
    std::string controls() {
        // With select and the third buy control shown the result is "S--3-". Comparing the whole
        // string also catches a control that should have been hidden, which a check of a single
        // one would miss.
        std::string out = active("Select") ? "S" : "-";
        for (int k = 1; k <= 4; ++k)
            out += active("Buy" + std::to_string(k)) ? char('0' + k) : '-';
        return out;
    }

    std::unique_ptr<croc::World> world;
};

TEST_F(ShopTest, StartShowsTheFreeSkinAndTheScore) {
    // The stored colour 3 and the material's skin3 agree with each other, so only a start that
    // resets both can give the 0 and skin0 expected below.
    open(/*score=*/1234, {}, /*color=*/3);
    EXPECT_EQ(key(keys::color), 0);
    EXPECT_EQ(skin(), "skin0");
    EXPECT_FALSE(interactable("Left"));
    EXPECT_TRUE(interactable("Right"));
    EXPECT_EQ(text("Score"), "1234");
    EXPECT_EQ(text("Score2"), "1234");
    EXPECT_EQ(clrchanger::cl.get(), &shop());
    EXPECT_EQ(controls(), "-1234");  // the start shows no skin's controls; the scene's stand
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(ShopTest, BrowsingRightStopsAtTheLastSkinAndLeftAtTheFirst) {
    open();
    const char* skins[] = {"skin0", "skin1", "skin2", "skin3", "skin4"};
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(press("Right"));
        EXPECT_EQ(key(keys::color), k);
        EXPECT_EQ(skin(), skins[k]);
        EXPECT_TRUE(interactable("Left"));
        // Right stays usable on skins 1 to 3 and is switched off on reaching 4; Left comes alive
        // with the first step away from skin 0.
        EXPECT_EQ(interactable("Right"), k != 4);
    }
    EXPECT_EQ(clicks(), 4);
    // A fifth right, as a script may call it past the refusing button: click, keep 4, show it again.
    ASSERT_TRUE(call("right"));
    EXPECT_EQ(clicks(), 5);
    EXPECT_EQ(key(keys::color), 4);
    EXPECT_EQ(skin(), "skin4");
    EXPECT_EQ(controls(), "----4");
    // The refused press must not click either: the total of 10 at the end is 4 steps right, 1
    // extra right, 4 steps left and 1 extra left.
    EXPECT_FALSE(press("Right"));  // the button refuses the press

    for (int k = 3; k >= 0; --k) {
        ASSERT_TRUE(press("Left"));
        EXPECT_EQ(key(keys::color), k);
        EXPECT_EQ(skin(), skins[k]);
    }
    EXPECT_FALSE(interactable("Left"));
    EXPECT_TRUE(interactable("Right"));
    ASSERT_TRUE(call("left"));
    EXPECT_EQ(key(keys::color), 0);
    EXPECT_EQ(skin(), "skin0");
    EXPECT_EQ(controls(), "S----");
    EXPECT_EQ(clicks(), 10);
}

TEST_F(ShopTest, BrowsingShowsSelectOnOwnedSkinsAndOnlyTheOwnBuyControlOnOthers) {
    open(0, /*owned=*/{2, 4});
    // Entry 0 is only filler so that the index matches the skin. Skins 2 and 4 are owned: skin 2
    // brings up select and hides the buy controls, and skin 3 then adds its own control while
    // select remains, giving "S--3-".
    const char* expected[] = {"", "-1---", "S----", "S--3-", "S----"};  // select stays once shown
    for (int k = 1; k <= 4; ++k) {
        ASSERT_TRUE(call("right"));
        EXPECT_EQ(controls(), expected[k]) << "skin " << k;
    }
    ASSERT_TRUE(call("left"));
    EXPECT_EQ(controls(), "S--3-");
}

// Buying skin k needs twice the score it takes.
TEST_F(ShopTest, APurchaseNeedsTwiceWhatItTakes) {
    // The takes are 500, 1000, 1500 and 2000, and the needs are 1000, 2000, 3000 and 4000. Most
    // rows sit on a need or one below it. The row with 600 could pay the 500 but is still refused,
    // and 10000 for skin 4 leaves 8000, so the take is fixed and not a share of the score.
    const struct {
        int skin;
        int score;
        bool bought;
        int scoreAfter;
    } cases[] = {
        {1, 999, false, 999},  {1, 1000, true, 500},   {1, 600, false, 600},  {2, 1999, false, 1999},
        {2, 2500, true, 1500}, {3, 2999, false, 2999}, {3, 3000, true, 1500}, {4, 3999, false, 3999},
        {4, 4000, true, 2000}, {4, 10000, true, 8000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "skin " << c.skin << " score " << c.score);
        open(c.score);
        std::string buy = "Buy" + std::to_string(c.skin);
        // The press itself succeeds even when the score is too low; the refusal shows only in the
        // unchanged key, score and controls.
        ASSERT_TRUE(press(buy));
        EXPECT_EQ(key(keys::skinKeys[static_cast<std::size_t>(c.skin - 1)]), c.bought ? 1 : 0);
        EXPECT_EQ(key(keys::score), c.scoreAfter);
        EXPECT_EQ(active(buy), !c.bought);
        EXPECT_EQ(active("Select"), c.bought);
        EXPECT_EQ(text("Score"), std::to_string(c.scoreAfter));
        EXPECT_EQ(text("Score2"), std::to_string(c.scoreAfter));
        // A purchase must mark its own skin alone, which would catch a mix-up in the order of the
        // ownership keys.
        for (int other = 1; other <= 4; ++other) {
            if (other != c.skin) {
                EXPECT_EQ(key(keys::skinKeys[static_cast<std::size_t>(other - 1)]), 0);
            }
        }
        EXPECT_EQ(skin(), "skin0");  // a buy does not change the skin on show
    }
}

TEST_F(ShopTest, ABoughtSkinStaysOwnedAndBrowsingBackShowsSelect) {
    open(2500);
    ASSERT_TRUE(call("right"));
    ASSERT_TRUE(call("right"));
    EXPECT_EQ(controls(), "--2--");
    ASSERT_TRUE(press("Buy2"));
    EXPECT_EQ(key(keys::score2), 1);
    // 2500 is enough for the need of 2000, and 2500 - 1000 leaves 1500.
    EXPECT_EQ(key(keys::score), 1500);
    EXPECT_EQ(controls(), "S----");
    ASSERT_TRUE(call("right"));
    EXPECT_EQ(controls(), "S--3-");
    ASSERT_TRUE(call("left"));
    EXPECT_EQ(controls(), "S----");
    // The next visit of the shop finds it owned and the score as it was left.
    world->loadScene("menu");
    world->frame();
    world->frame();
    EXPECT_EQ(text("Score"), "1500");
    ASSERT_TRUE(call("right"));
    ASSERT_TRUE(call("right"));
    EXPECT_EQ(controls(), "S----");
}

TEST_F(ShopTest, BuyingTwiceTakesTwiceAndDoesNotLookAtTheSkinOnShow) {
    open(3000);
    // Skin 0 is on show, yet purchase1 goes through. The second call does not ask about ownership:
    // 3000 falls to 2500 and then to 2000, both times from a score above the need of 1000. The
    // hidden buy control is what keeps a player from repeating it.
    ASSERT_TRUE(call("purchase1"));
    ASSERT_TRUE(call("purchase1"));
    EXPECT_EQ(key(keys::score), 2000);
    EXPECT_EQ(key(keys::score1), 1);
    EXPECT_EQ(key(keys::color), 0);
}

TEST_F(ShopTest, AColourOutsideTheSkinsOnlySetsTheBrowseButtons) {
    open();
    // 5 and -1 lie just past either end of the range 0 to 4. No skin matches them, so the step
    // must leave the key, the clicks and the material as they were.
    for (int stored : {5, -1}) {
        SCOPED_TRACE(stored);
        world->settings().set(keys::color, stored);
        // Left is switched off by hand first, so finding it usable afterwards shows that the
        // browse step set it even though no skin matched.
        world->findPath("Left")->getComponent<croc::Button>()->setInteractable(false);
        int before = clicks();
        ASSERT_TRUE(call("right"));
        ASSERT_TRUE(call("left"));
        EXPECT_EQ(key(keys::color), stored);
        EXPECT_EQ(clicks(), before);
        EXPECT_EQ(skin(), "skin0");
        EXPECT_TRUE(interactable("Left"));
        EXPECT_TRUE(interactable("Right"));
    }
}

TEST_F(ShopTest, TheChosenSkinIsOnTheHuntCrocodilesMaterial) {
    // 1000 is exactly the need for skin 1, so the purchase just goes through.
    open(1000);
    ASSERT_TRUE(press("Buy1"));
    ASSERT_TRUE(press("Right"));
    ASSERT_EQ(skin(), "skin1");
    world->loadScene("gamplay");
    world->frame();
    auto* renderer = world->findPath("Croc")->getComponent<croc::Renderer>();
    ASSERT_NE(renderer->sharedMaterial(), nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->name, "RockMat");
    ASSERT_NE(renderer->sharedMaterial()->mainTexture, nullptr);
    // The hunt scene's own text gives RockMat the texture skin0. Seeing skin1 here proves that the
    // material is shared across scenes and keeps the change made at run time when the next scene
    // loads.
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture->name, "skin1");
}

TEST_F(ShopTest, WithoutTheMaterialTheStartFaultsNamingIt) {
    std::string scene = shopScene();
    // 21 is the length of the searched text, comma included, so the remaining JSON stays valid.
    // The material's definition in the assets does not match, because a brace follows its name
    // there. If the spacing in shopScene() changes, the search finds nothing and replace() throws.
    scene.replace(scene.find(R"("RockMat": "RockMat",)"), 21, "");
    world = croc::test::worldWithScene(scene);
    world->frame();
    ASSERT_EQ(world->log().engineCount(), 1u);
    EXPECT_THAT(world->log().entries().back().text, testing::HasSubstr("RockMat"));
    EXPECT_EQ(key(keys::color), 0);  // the steps before the material ran
}

TEST_F(ShopTest, AScriptBrowsesAndBuysByTheRegisteredNames) {
    open(2000);
    croc::ScriptRunner runner(*world, nullptr);
    auto result = runner.runText(R"(expect clickable Left false
click Right
expect key color 1
expect active Buy1 true
click Buy1
expect key score1 1
expect key score 1500
expect text Score 1500
expect active Select true
expect clickable Left true
)");
    EXPECT_TRUE(result.ok());
    // The eight "expect" lines are counted and the two clicks are not. The score expected in the
    // script is 2000 - 500 = 1500.
    EXPECT_EQ(result.passed, 8);
}

}  // namespace
}  // namespace croc::game::test
