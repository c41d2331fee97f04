// Rock drilling on level 2: the pieces (lvl2rockani) and their animations
// (rock), the shared count and the drilling bar's steps.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/legacy_animation.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/slider.hpp"
#include "game/earthworks/drill.hpp"
#include "game/earthworks/lvl2rockani.hpp"
#include "game/earthworks/rock.hpp"
#include "game/state/keys.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::test::componentAt;
using croc::test::objectAt;
using json = croc::test::scene::Json;
namespace sb = croc::test::scene;

// The fixed clock advances 1/50 s a frame, so the tests turn seconds into frames with this.
constexpr int stepsPerSecond = 50;
constexpr int pieceCount = 3;

std::string piece(int i) {
    return "Piece" + std::to_string(i);
}

// Three pieces in a row 20 m apart, the drill with its bar, and the drilling machine away from them.
std::string drillScene() {
    json objects = json::array();
    for (int i = 0; i < pieceCount; ++i) {
        const std::string p = piece(i);
        json rockPart =
            sb::object("Rock", json::array({sb::component("rock"), sb::component("LegacyAnimation")}));
        // Each piece has its trigger on the parent and the rock and dust as children, so the
        // trigger is still there after the rock is hidden. The boxes are 2 wide at x = 0, 20 and
        // 40, so one visit touches one piece.
        objects.push_back(sb::at(
            sb::object(
                p,
                json::array(
                    {sb::component("lvl2rockani",
                                   {{"rock", p + "/Rock"}, {"particles", p + "/Dust"}, {"a", p + "/Rock"}}),
                     sb::component("BoxCollider", {{"isTrigger", true}, {"size", {2, 2, 2}}})}),
                json::array({rockPart, sb::inactive("Dust")})),
            {20.0f * static_cast<float>(i), 0, 0}));
    }
    objects.push_back(sb::object(
        "Drill",
        json::array({sb::component(
            "drill", {{"mainSlider", "Ui/Panel/Bar"}, {"q", "Piece0"}, {"sliderqq", "Ui/Panel"}})})));
    // The bar starts at 0.5, so reading 0 later proves that starting the drill emptied it.
    objects.push_back(sb::object(
        "Ui", json::array(),
        json::array({sb::layer(
            "Panel", true,
            json::array({sb::object("Bar", json::array({sb::component("Slider", {{"value", 0.5}})}))}))})));
    // Machine has the Player tag that counts as a hit; Cart is the same kind of body without it.
    objects.push_back(sb::tagged(
        sb::at(sb::object("Machine", json::array({sb::component("BoxCollider")})), {0, 0, 50}), "Player"));
    objects.push_back(sb::at(sb::object("Cart", json::array({sb::component("BoxCollider")})), {0, 0, -50}));
    return sb::sceneText(objects);
}

std::unique_ptr<croc::World> atLevel(int level) {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    o.settings = std::make_unique<croc::SettingsStore>();
    o.settings->set(keys::LevelNumber, level);
    auto world = croc::test::worldWithScenes({{"roadworks", drillScene()}}, std::move(o));
    world->frame();
    return world;
}

// Moves the object in for one frame and back for another, so a visit causes both an entry and an
// exit and uses up two frames. Tests that count time afterwards have to allow for them.
void visit(croc::World& world, const std::string& who, const Vec3& where) {
    croc::Transform& t = objectAt(world, who).transform();
    const Vec3 from = t.position();
    t.setPosition(where);
    world.frame();
    t.setPosition(from);
    world.frame();
}

float bar(croc::World& world) {
    return componentAt<croc::Slider>(world, "Ui/Panel/Bar").value();
}

// ---- rock and lvl2rockani ----

TEST(RockPieces, AMachineHitCountsThePieceOnceStartsItsAnimationThenDustAndHidesIt) {
    auto world = atLevel(2);
    auto& animation = componentAt<croc::LegacyAnimation>(*world, "Piece0/Rock");
    EXPECT_FALSE(animation.enabled()) << "the rock stands still until hit";

    visit(*world, "Cart", {0, 0, 0});
    EXPECT_EQ(lvl2rockani::numb, 0) << "another tag";
    visit(*world, "Machine", {0, 0, 0});
    EXPECT_EQ(lvl2rockani::numb, 1);
    EXPECT_TRUE(world->log().contains("1"));
    EXPECT_TRUE(componentAt<rock>(*world, "Piece0/Rock").q);
    EXPECT_TRUE(animation.enabled());
    EXPECT_EQ(componentAt<lvl2rockani>(*world, "Piece1").numb1, 1) << "every piece keeps the copy";

    // The visit used two frames, the hit falling in the first. 46 more make 48, just short of the
    // 1 s delay of 50 frames; 4 more make 52 and the dust is out. The rock is still shown then and
    // gone by frame 102.
    world->frames(stepsPerSecond - 4);
    EXPECT_FALSE(objectAt(*world, "Piece0/Dust").activeSelf());
    world->frames(4);
    EXPECT_TRUE(objectAt(*world, "Piece0/Dust").activeSelf());
    EXPECT_TRUE(objectAt(*world, "Piece0/Rock").activeSelf());
    world->frames(stepsPerSecond);
    EXPECT_FALSE(objectAt(*world, "Piece0/Rock").activeSelf());

    // The rock is hidden but its piece's trigger is still in place, so the piece has to remember
    // that it was counted.
    visit(*world, "Machine", {0, 0, 0});
    EXPECT_EQ(lvl2rockani::numb, 1) << "the same piece counts once";
    visit(*world, "Machine", {20, 0, 0});
    visit(*world, "Machine", {40, 0, 0});
    EXPECT_EQ(lvl2rockani::numb, 3);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// numb is static and survives the reload, so it has to be set back to 0 when the scene starts
// again; the pieces' copies and the bar follow.
TEST(RockPieces, AReplayedSceneCountsFromZero) {
    auto world = atLevel(2);
    visit(*world, "Machine", {0, 0, 0});
    visit(*world, "Machine", {20, 0, 0});
    ASSERT_EQ(lvl2rockani::numb, 2);
    world->reloadScene();
    world->frames(2);
    EXPECT_EQ(lvl2rockani::numb, 0);
    EXPECT_EQ(componentAt<lvl2rockani>(*world, "Piece0").numb1, 0);
    EXPECT_EQ(bar(*world), 0);
    visit(*world, "Machine", {40, 0, 0});
    EXPECT_EQ(lvl2rockani::numb, 1);
}

// ---- drill ----

TEST(DrillBar, ShowsTheCountInStepsAndKeepsItsValueBetweenThem) {
    struct Case {
        int before;  // count shown first
        int hits;
        float shown;
    };
    // Both counts are written straight to numb, since three pieces cannot reach them. A count
    // between steps keeps the last value: 15 shows 0.2 and 10 leaves it there, while 10 from an
    // empty bar leaves 0. Likewise 89 fills the bar and a fall to 5 keeps it at 1.
    const Case cases[] = {{0, 0, 0},      {0, 10, 0},     {15, 10, 0.2f}, {0, 11, 0.2f}, {0, 19, 0.2f},
                          {25, 20, 0.3f}, {0, 21, 0.3f},  {0, 39, 0.4f},  {0, 41, 0.5f}, {0, 55, 0.6f},
                          {0, 61, 0.7f},  {0, 79, 0.8f},  {75, 80, 0.8f}, {0, 81, 0.9f}, {0, 84, 0.9f},
                          {82, 85, 0.9f}, {82, 88, 0.9f}, {0, 89, 1},     {0, 120, 1},   {89, 5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.before) + " then " + std::to_string(c.hits));
        auto world = atLevel(2);
        EXPECT_EQ(bar(*world), 0) << "emptied when started";
        lvl2rockani::numb = c.before;
        // This frame lets the drill see the first count; without it the second would overwrite the
        // first unseen.
        world->frame();
        lvl2rockani::numb = c.hits;
        world->frame();
        EXPECT_FLOAT_EQ(bar(*world), c.shown);
    }
}

TEST(DrillBar, AFullBarHidesItsPanelSevenSecondsLaterForGood) {
    auto world = atLevel(2);
    lvl2rockani::numb = 89;
    world->frame();
    auto& d = componentAt<drill>(*world, "Drill");
    // The frame above sees 89 and starts the wait. 7 x 50 - 3 = 347 more frames fall just short of
    // 350, and 3 more reach it.
    world->frames(7 * stepsPerSecond - 3);
    EXPECT_TRUE(objectAt(*world, "Ui/Panel").activeSelf());
    EXPECT_FALSE(d.a);
    world->frames(3);
    EXPECT_FALSE(objectAt(*world, "Ui/Panel").activeSelf());
    EXPECT_TRUE(d.a);

    // Once the panel is hidden a full count no longer writes the bar, so a value set by hand
    // stays. Lower counts still move it: 82 gives 0.9.
    componentAt<croc::Slider>(*world, "Ui/Panel/Bar").setValue(0.3f);
    world->frames(3);
    EXPECT_FLOAT_EQ(bar(*world), 0.3f) << "89 or more changes nothing once hidden";
    lvl2rockani::numb = 82;
    world->frame();
    EXPECT_FLOAT_EQ(bar(*world), 0.9f);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(DrillBar, StaysAtZeroOnEveryOtherLevel) {
    for (int level : {0, 1, 3, 20}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto world = atLevel(level);
        visit(*world, "Machine", {0, 0, 0});
        // 95 is past the full mark and 8 s is longer than the 7 s wait, so on level 2 this would
        // fill the bar and hide the panel.
        lvl2rockani::numb = 95;
        world->frames(8 * stepsPerSecond);
        EXPECT_EQ(bar(*world), 0);
        EXPECT_TRUE(objectAt(*world, "Ui/Panel").activeSelf());
    }
}

TEST(DrillBar, TheStepsOfTheTable) {
    // nullopt means leave the bar as it is, unlike 0.0 for a count of 0, which empties it. 89
    // gives nullopt too: filling the bar and starting the wait are handled outside barFor.
    const std::pair<int, std::optional<float>> steps[] = {
        {0, 0.0f},          {1, std::nullopt},  {10, std::nullopt}, {11, 0.2f},
        {30, std::nullopt}, {31, 0.4f},         {69, 0.7f},         {70, std::nullopt},
        {84, 0.9f},         {85, std::nullopt}, {89, std::nullopt}, {-1, std::nullopt}};
    for (const auto& [hits, value] : steps)
        EXPECT_EQ(drill::barFor(hits), value) << hits;
}

}  // namespace
}  // namespace croc::game::test
