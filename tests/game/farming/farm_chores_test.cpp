// farm_chores: the level's field laid out by level, the nearest plant within
// reach taken by pull and cut, the walk following the farmer's moves, the
// status line, and the end of the work run once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/farming/farm_chores.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// A spot under `holder` (a path ending in "/", or empty for the scene root).
std::string spot(const std::string& holder, const char* name, float x) {
    // The plant field needs the path from the scene root, hence the holder in front: "Extra/" with
    // "S2" gives "Extra/S2/Seedling". The spots lie at z = 10, clear of the farmer at the origin,
    // so none is planted at load.
    return std::string(R"({ "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           R"(, 0, 10], "components": [
        { "type": "planon", "fields": { "plant": ")" +
           holder + name + R"(/Seedling" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 1, 1] } } ],
      "children": [ { "name": "Seedling", "active": false } ] })";
}

// Two spots of every level, one more under Extra; two weeds at 2 m on either side of
// the farmer (the first listed wins the tie), one beyond reach, one crop; the end
// closes the panel.
std::string farm() {
    // Reach is 2.5, which takes in the weeds at 2 but not the one at 4. The spots are 5 apart and
    // 1 wide, and the farmer's trigger has a radius of 0.5, so standing on one spot does not touch
    // the next. Extra starts hidden, so only the level can bring its spot out.
    return std::string(R"({
  "assets": {
    "clips": { "loop": { "length": 10 } },
    "controllers": { "farmer": { "default": "Idle",
        "parameters": { "walk": false, "push": false }, "states": [ { "name": "Idle" } ] } } },
  "objects": [
    { "name": "Panel", "components": [ { "type": "UiLayer" },
        { "type": "briefing", "fields": { "panel": "Panel" } } ] },
    { "name": "Status", "components": [ { "type": "Text" } ] },
    )") + spot("", "S0", 0) +
           ", " + spot("", "S1", 5) + R"(,
    { "name": "Extra", "active": false, "children": [ )" +
           spot("Extra/", "S2", 10) + R"( ] },
    { "name": "WeedLeft", "tag": "pullplant", "position": [-2, 0, 0] },
    { "name": "WeedRight", "tag": "pullplant", "position": [2, 0, 0] },
    { "name": "WeedFar", "tag": "pullplant", "position": [0, 0, -4] },
    { "name": "Wheat", "tag": "plantcut", "position": [0, 3, 1.5] },
    { "name": "Steps", "components": [ { "type": "AudioSource", "fields": { "clip": "loop", "loop": true } } ] },
    { "name": "Farmer", "tag": "Player", "components": [
        { "type": "Animator", "fields": { "controller": "farmer" } },
        { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } },
        { "type": "movs", "fields": { "v1": "Steps" } },
        { "type": "farm_chores", "fields": { "reach": 2.5, "extraSpots": "Extra",
            "spots": ["S0", "S1", "Extra/S2"], "status": "Status",
            "onDone": [ { "target": "Panel", "op": "close" } ] } } ] } ] })";
}

// Each call has its own settings store, so no level number carries over between cases. It is
// filled before the scene loads because the field is laid out from it, and the frame lets that
// happen before the test reads anything.
std::unique_ptr<croc::World> farmAtLevel(int level) {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    o.settings = std::make_unique<croc::SettingsStore>();
    o.settings->set(keys::LevelNumber, level);
    auto world = croc::test::worldWithScene(farm(), std::move(o));
    world->frame();
    return world;
}

farm_chores& chores(croc::World& world) {
    return croc::test::componentAt<farm_chores>(world, "Farmer");
}

// Asks for the whole chain of parents, so an object under a hidden holder counts as hidden even if
// it is active itself.
bool shown(croc::World& world, const char* path) {
    return croc::test::objectAt(world, path).activeInHierarchy();
}

// The frames give physics the chance to report the spot the farmer now stands on.
void walkTo(croc::World& world, Vec3 where) {
    croc::test::objectAt(world, "Farmer").transform().setPosition(where);
    world.frames(2);
}

std::string status(croc::World& world) {
    return croc::test::componentAt<croc::Text>(world, "Status").text();
}

TEST(FarmChores, TheLevelLaysOutTwelveSpotsOrEighteen) {
    struct Case {
        int level;
        bool extra;
    };
    // Levels 8 and 20 bring out the extra spots. The rest, with 0 among them, fall back to the
    // smaller field.
    const Case cases[] = {{2, false}, {14, false}, {8, true}, {20, true}, {1, false}, {5, false}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto world = farmAtLevel(c.level);
        EXPECT_EQ(shown(*world, "Extra"), c.extra);
        // The scene holds three spots in place of a full field, so the number shown is 2 or 3,
        // while spotsOfLevel gives the real 12 or 18.
        EXPECT_EQ(chores(*world).spotsShown(), c.extra ? 3 : 2);
        EXPECT_EQ(status(*world),
                  c.extra ? "Planted 0 of 3   Weeds 3   Crops 1" : "Planted 0 of 2   Weeds 3   Crops 1");
        EXPECT_EQ(farm_chores::spotsOfLevel(c.level), c.extra ? 18 : 12);
    }
}

TEST(FarmChores, PullAndCutTakeTheNearestPlantOfTheirTagWithinReach) {
    auto world = farmAtLevel(2);
    farm_chores& f = chores(*world);
    f.pull();  // a tie at 2 m: the first listed goes
    EXPECT_FALSE(shown(*world, "WeedLeft"));
    EXPECT_TRUE(shown(*world, "WeedRight"));
    f.pull();
    EXPECT_FALSE(shown(*world, "WeedRight"));
    f.pull();  // the last weed is 4 m off
    EXPECT_TRUE(shown(*world, "WeedFar"));
    // The two left are the far weed and the wheat: pull does not touch the crop, though it is well
    // within reach.
    EXPECT_EQ(f.plantsLeft(), 2);

    // With its height counted the wheat would be about 3.35 away, the root of 3 squared plus 1.5
    // squared, and so beyond the reach of 2.5.
    f.cut();  // the crop's height does not count: 1.5 m across the ground
    EXPECT_FALSE(shown(*world, "Wheat"));
    // No crop is left, so this call changes nothing; the far weed is the one plant remaining.
    f.cut();
    EXPECT_EQ(f.plantsLeft(), 1);
    world->frame();
    EXPECT_EQ(status(*world), "Planted 0 of 2   Weeds 1   Crops 0");
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(FarmChores, TheWorkEndsOnceWhenEverySpotShownIsPlantedAndNoPlantIsLeft) {
    auto world = farmAtLevel(8);
    auto& panel = croc::test::componentAt<croc::UiLayer>(*world, "Panel");
    farm_chores& f = chores(*world);
    // All the plants go before any spot is planted, so from here on the spots alone hold back the
    // end.
    f.pull();
    f.pull();
    f.cut();
    walkTo(*world, {0, 0, -4});
    f.pull();
    walkTo(*world, {0, 0, 10});
    walkTo(*world, {5, 0, 10});
    // Long enough for the seedling of the second spot, which shows a second after the farmer steps
    // on it.
    world->step(1.2);
    EXPECT_EQ(f.spotsPlanted(), 2);
    EXPECT_TRUE(panel.enabled()) << "the extra spot is still to plant";
    EXPECT_FALSE(f.done);

    walkTo(*world, {10, 0, 10});
    // With the two frames of the walk this comes to about 0.94 s, just short of the seedling's
    // second; the next step carries it past.
    world->step(0.9);
    EXPECT_TRUE(panel.enabled()) << "its seedling shows a second after the farmer steps on it";
    world->step(0.2);
    EXPECT_TRUE(f.done);
    EXPECT_FALSE(panel.enabled());
    EXPECT_EQ(status(*world), "All done!");

    // Everything is still planted and cleared, so the condition for the end still holds. If the
    // end ran again, its "close" would shut the panel reopened here.
    panel.setEnabled(true);
    world->frames(3);
    EXPECT_TRUE(panel.enabled()) << "the end runs once";
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(FarmChores, TheWalkFollowsTheFarmersMoves) {
    auto world = farmAtLevel(2);
    auto& animator = croc::test::componentAt<croc::Animator>(*world, "Farmer");
    auto& steps = croc::test::componentAt<croc::AudioSource>(*world, "Steps");
    croc::Transform& t = croc::test::objectAt(*world, "Farmer").transform();
    EXPECT_FALSE(animator.getBool("walk"));
    // The position is set directly, with no input or walk call, so the walk can come only from the
    // change between frames. It has to hold on every frame of the move, not just on the first.
    for (int i = 0; i < 5; ++i) {
        t.setPosition(t.position() + Vec3{0, 0, -0.05f});
        world->frame();
        EXPECT_TRUE(animator.getBool("walk"));
        EXPECT_TRUE(steps.isPlaying());
    }
    // One frame without a move is enough to end both the walk and its sound.
    world->frame();
    EXPECT_FALSE(animator.getBool("walk"));
    EXPECT_FALSE(steps.isPlaying());
}

TEST(FarmChores, TheCheckWantsTwelveSpotsWithPlanonAndAStatusText) {
    auto world = farmAtLevel(2);
    const auto& expectations = world->registry().find<farm_chores>()->expectations;
    ASSERT_EQ(expectations.size(), 2u);
    farm_chores& f = chores(*world);
    EXPECT_EQ(expectations[0].check(f), "spots has 3 entries: a level lays out at least 12");
    // Repeats of a good spot fill the list to eleven, so the Status object added next is the
    // twelfth entry, index 11. The length then passes, and only the missing planon is left to
    // report.
    while (f.spots.length() < 11)
        f.spots.push_back(f.spots[0]);
    f.spots.push_back(&croc::test::objectAt(*world, "Status"));
    EXPECT_EQ(expectations[0].check(f), "spots[11] has no planon: the level can never be done");
    // Cutting back to eleven drops the Status object, and a good spot takes its place. The check
    // accepts the list though it names the same spots several times: it does not ask for different
    // ones.
    f.spots.resize(11);
    f.spots.push_back(f.spots[0]);
    EXPECT_EQ(expectations[0].check(f), std::nullopt);
    EXPECT_EQ(expectations[1].check(f), std::nullopt);
    f.status = nullptr;
    EXPECT_EQ(expectations[1].check(f), "status is not set: the player never sees what is left");
}

}  // namespace
}  // namespace croc::game::test
