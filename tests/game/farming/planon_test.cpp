// planon: the count of spots set by level when a spot is created, one planting
// per spot whatever enters it, and the seedling shown a second later.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/physics/collider.hpp"
#include "engine/store/settings_store.hpp"
#include "game/farming/planon.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// Two spots at x = 0 and x = 10 and a third one not created yet; the tractor (tagged
// "Player") and a cow wait far off.
const char* field = R"({ "objects": [
    { "name": "Seedling1", "active": false }, { "name": "Seedling2", "active": false },
    { "name": "Seedling3", "active": false },
    { "name": "Spot1", "components": [ { "type": "planon", "fields": { "plant": "Seedling1" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] },
    { "name": "Spot2", "position": [10, 0, 0], "components": [ { "type": "planon", "fields": { "plant": "Seedling2" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] },
    { "name": "Later", "active": false, "position": [20, 0, 0], "components": [
        { "type": "planon", "fields": { "plant": "Seedling3" } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } } ] },
    { "name": "Tractor", "tag": "Player", "position": [0, 0, 50], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "Cow", "tag": "cow", "position": [0, 0, -50], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
    { "name": "Harvester", "tag": "Player", "position": [0, 0, -80], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true } },
        { "type": "BoxCollider", "fields": { "isTrigger": true, "center": [0, 0, 0.5] } } ] } ] })";

// The level goes into the settings before the scene loads, because a spot reads it when it is
// created and sets the count from it.
std::unique_ptr<croc::World> fieldAtLevel(int level) {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    o.settings = std::make_unique<croc::SettingsStore>();
    o.settings->set(keys::LevelNumber, level);
    auto world = croc::test::worldWithScene(field, std::move(o));
    world->frame();
    return world;
}

// Two frames follow the move so that physics can report the entry; their time counts toward the
// second the seedling waits.
void moveTo(croc::World& world, const char* path, Vec3 where) {
    croc::test::objectAt(world, path).transform().setPosition(where);
    world.frames(2);
}

// The seedlings stand at the scene root, so their own flag is enough to tell whether they show.
bool shown(croc::World& world, const char* path) {
    return croc::test::objectAt(world, path).activeSelf();
}

TEST(Planon, EachSpotCreatedSetsTheCountOfItsLevelAndOtherLevelsKeepIt) {
    struct Case {
        int level;
        int fresh;  // after the scene's spots are created in a fresh run
        int count;  // after one more spot is created with 7 left
    };
    // The count is shared by all spots, yet it does not leak from one case to the next: level 20
    // ends with 18, and level 5 after it reads 0 in its fresh world. Levels with no count of their
    // own leave whatever is there, first the 0 and then the 7.
    const Case cases[] = {{2, 12, 12}, {14, 12, 12}, {8, 18, 18}, {20, 18, 18},
                          {5, 0, 7},   {1, 0, 7},    {0, 0, 7},   {21, 0, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        auto world = fieldAtLevel(c.level);
        EXPECT_EQ(planon::a, c.fresh);
        // 7 is none of the values a level sets, so it tells a count left alone from one set again.
        planon::a = 7;
        // Activating the object creates its spot within this call, so the count can be read
        // without running a frame.
        croc::test::objectAt(*world, "Later").setActive(true);
        EXPECT_EQ(planon::a, c.count);
        EXPECT_EQ(planon::b.get(), &croc::test::componentAt<planon>(*world, "Later"));
    }
}

TEST(Planon, TheTractorPlantsASpotOnceAndTheSeedlingShowsASecondLater) {
    auto world = fieldAtLevel(2);
    ASSERT_EQ(planon::a, 12);
    moveTo(*world, "Tractor", {0, 0, 0});
    EXPECT_EQ(planon::a, 11);
    // The collider goes off as soon as the spot is planted, while the seedling still waits for its
    // second.
    EXPECT_FALSE(croc::test::objectAt(*world, "Spot1").getComponent<croc::Collider>()->enabled());
    EXPECT_FALSE(shown(*world, "Seedling1"));
    // With the two frames of the move this is about 0.94 s, still short of the second; the 0.15
    // after it goes past.
    world->step(0.9);
    EXPECT_FALSE(shown(*world, "Seedling1"));
    world->step(0.15);
    EXPECT_TRUE(shown(*world, "Seedling1"));

    // Out and in again: the spot is planted already.
    moveTo(*world, "Tractor", {0, 0, 50});
    moveTo(*world, "Tractor", {0, 0, 0});
    // Longer than the seedling's delay, so anything a second entry had set going would be over
    // before the count is read.
    world->step(1.5);
    EXPECT_EQ(planon::a, 11);

    // The second spot takes one more off the same count, 11 to 10. The third seedling stays
    // hidden, as its spot has not been created.
    moveTo(*world, "Tractor", {10, 0, 0});
    EXPECT_EQ(planon::a, 10);
    world->step(1.1);
    EXPECT_TRUE(shown(*world, "Seedling2"));
    EXPECT_FALSE(shown(*world, "Seedling3"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Planon, TwoCollidersOfThePlayerEnteringInOneStepPlantOnce) {
    auto world = fieldAtLevel(2);
    // The harvester has two trigger boxes, centred at 0 and 0.5 along z, and the spot reaches from
    // -1 to 1, so both enter together. One planting takes 12 to 11; counting each box would give
    // 10.
    moveTo(*world, "Harvester", {0, 0, 0});
    EXPECT_EQ(planon::a, 11);
    world->step(1.1);
    EXPECT_TRUE(shown(*world, "Seedling1"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Planon, OnlyThePlayerPlants) {
    auto world = fieldAtLevel(8);
    moveTo(*world, "Cow", {0, 0, 0});
    // Waits longer than the seedling's second, so a planting by the cow would have had time to
    // show. The collider still being on means the spot remains open to the player.
    world->step(1.5);
    EXPECT_EQ(planon::a, 18);
    EXPECT_FALSE(shown(*world, "Seedling1"));
    EXPECT_TRUE(croc::test::objectAt(*world, "Spot1").getComponent<croc::Collider>()->enabled());
}

// A spot created after some were planted sets the count of its level again.
TEST(Planon, ASpotCreatedLaterResetsTheCount) {
    // Two plantings take 12 down to 10. The new spot then brings it back to 12, not to 11:
    // creating a spot sets the full count of the level and does not add one to what is left.
    auto world = fieldAtLevel(14);
    moveTo(*world, "Tractor", {0, 0, 0});
    moveTo(*world, "Tractor", {10, 0, 0});
    ASSERT_EQ(planon::a, 10);
    croc::test::objectAt(*world, "Later").setActive(true);
    EXPECT_EQ(planon::a, 12);
}

TEST(Planon, TheCheckNamesAMissingTriggerAndSeedling) {
    auto world = fieldAtLevel(2);
    const auto& expectations = world->registry().find<planon>()->expectations;
    ASSERT_EQ(expectations.size(), 2u);
    EXPECT_EQ(expectations[0].check(croc::test::componentAt<planon>(*world, "Spot1")), std::nullopt);
    EXPECT_EQ(expectations[1].check(croc::test::componentAt<planon>(*world, "Spot1")), std::nullopt);

    // This spot fails both checks at once, and each reports its own fault without regard to the
    // other. The checks come from the first world's registry and are run here on a component of
    // the second.
    auto bare = croc::test::worldWithScene(R"({ "objects": [
        { "name": "Spot", "components": [ { "type": "planon" }, { "type": "BoxCollider" } ] } ] })");
    auto& spot = croc::test::componentAt<planon>(*bare, "Spot");
    EXPECT_EQ(expectations[0].check(spot),
              "its first collider is not a trigger volume: the spot is never planted");
    EXPECT_EQ(expectations[1].check(spot), "plant is not set: the spot shows no seedling");
}

}  // namespace
}  // namespace croc::game::test
