// lookats: the turn toward the nearest plant inside one call ("pullplant"
// first, then "plantcut"), its dependence on the frame time, the level
// heading kept for a plant straight above, and plantpulll's 1 s "plant1".
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "game/farming/lookats.hpp"
#include "tests/game/props/tagged_objects.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

using Plant = Tagged;

// The farmer at the origin facing +z, with the plants given; one frame run at `frameTime`.
std::unique_ptr<croc::World> farmWith(const std::vector<Plant>& plants, double frameTime = 1.0 / 50) {
    const std::string objects = R"({ "name": "Farmer", "components": [
        { "type": "Animator", "fields": { "controller": "farmer" } }, { "type": "lookats" } ] })" +
                                taggedObjects(plants);
    const std::string scene = R"({
      "assets": { "controllers": { "farmer": { "default": "Idle", "parameters": { "plant1": false },
                                               "states": [ { "name": "Idle" } ] } } },
      "objects": [ )" + objects +
                              " ] }";
    croc::WorldOptions o;
    o.frameTime = frameTime;
    auto world = croc::test::worldWithScene(scene, std::move(o));
    world->frame();
    return world;
}

float heading(croc::World& world) {
    return croc::test::objectAt(world, "Farmer").transform().eulerAngles().y;
}

bool lookat(croc::World& world) {
    return world.callOperation(croc::test::componentAt<lookats>(world, "Farmer"), "lookat");
}

TEST(Lookats, FacesTheNearestPlantOfTheLastGroupPresentAtFiftyFramesASecond) {
    struct Case {
        const char* what;
        std::vector<Plant> plants;
        float heading;  // degrees after one call
    };
    const Case cases[] = {
        {"nearest pullplant",
         {{"P1", "pullplant", {0, 0, 8}}, {"P2", "pullplant", {3, 0, 0}}, {"P3", "pullplant", {0, 0, -9}}},
         90},
        {"plantcut comes after pullplant",
         {{"P1", "pullplant", {2, 0, 0}}, {"C1", "plantcut", {0, 0, -6}}},
         180},
        {"no pullplant: the nearest plantcut",
         {{"C1", "plantcut", {-7, 0, 0}}, {"C2", "plantcut", {-2, 0, 0}}},
         270},
        {"a tie keeps the first", {{"P1", "pullplant", {4, 0, 0}}, {"P2", "pullplant", {-4, 0, 0}}}, 90},
        {"other tags are no plants", {{"X", "Untagged", {5, 0, 0}}, {"C1", "plantcut", {-5, 0, 0}}}, 270},
        {"height does not tilt it", {{"P1", "pullplant", {3, 6, 0}}}, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = farmWith(c.plants);
        ASSERT_TRUE(lookat(*world));
        EXPECT_NEAR(heading(*world), c.heading, 1e-3);
        EXPECT_NEAR(croc::test::objectAt(*world, "Farmer").transform().eulerAngles().x, 0, 1e-3);
    }
}

TEST(Lookats, WithNoPlantAtAllTheFarmerKeepsItsRotation) {
    auto world = farmWith({});
    croc::test::objectAt(*world, "Farmer").transform().setEulerAngles({0, 33, 0});
    ASSERT_TRUE(lookat(*world));
    EXPECT_NEAR(heading(*world), 33, 1e-3);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

// The fraction is frame time × 50: at 60 frames a second a turn goes 5/6 of the way, and
// every nearer plant turns it again from where the last turn left it.
TEST(Lookats, AtShorterFramesEachTurnGoesPartOfTheWayAndNothingTurnsLater) {
    auto world = farmWith({{"P1", "pullplant", {6, 0, 0}}, {"P2", "pullplant", {0, 0, -3}}}, 1.0 / 60);
    ASSERT_TRUE(lookat(*world));
    // Toward P1 (90): 75; then toward P2 (180) from 75: 75 + 105 × 5/6.
    EXPECT_NEAR(heading(*world), 75 + 105 * 5.0f / 6.0f, 1e-2);
    const float after = heading(*world);
    world->frames(10);
    EXPECT_NEAR(heading(*world), after, 1e-4);
}

TEST(Lookats, APlantStraightAboveOrBelowKeepsTheHeading) {
    for (float height : {4.0f, -4.0f}) {
        SCOPED_TRACE(height);
        // The plant above is the nearer one; the farther one after it is no nearer.
        auto world = farmWith({{"Above", "pullplant", {0, height, 0}}, {"Far", "pullplant", {0, 0, 9}}});
        croc::test::objectAt(*world, "Farmer").transform().setEulerAngles({0, 40, 0});
        ASSERT_TRUE(lookat(*world));
        EXPECT_NEAR(heading(*world), 40, 1e-3);
    }
}

TEST(Lookats, PlantpulllRaisesPlant1ForOneSecondAndTurns) {
    auto world = farmWith({{"C1", "plantcut", {-3, 0, 0}}});
    auto& animator = croc::test::componentAt<croc::Animator>(*world, "Farmer");
    ASSERT_TRUE(world->callOperation(croc::test::componentAt<lookats>(*world, "Farmer"), "plantpulll"));
    EXPECT_TRUE(animator.getBool("plant1"));
    EXPECT_NEAR(heading(*world), 270, 1e-3);
    world->step(0.96);
    EXPECT_TRUE(animator.getBool("plant1"));
    world->step(0.06);
    EXPECT_FALSE(animator.getBool("plant1"));
    EXPECT_EQ(lookats::a.get(), &croc::test::componentAt<lookats>(*world, "Farmer"));
}

TEST(Lookats, WithoutAnAnimatorPlantpulllFaultsAndTheCheckNamesWhatIsMissing) {
    auto world = croc::test::worldWithScene(R"({ "objects": [
        { "name": "Farmer", "components": [ { "type": "lookats" } ] } ] })");
    world->frame();
    auto& farmer = croc::test::componentAt<lookats>(*world, "Farmer");
    EXPECT_FALSE(world->callOperation(farmer, "plantpulll"));
    EXPECT_EQ(world->log().engineCount(), 1u);
    const auto& expectations = world->registry().find<lookats>()->expectations;
    ASSERT_EQ(expectations.size(), 2u);
    EXPECT_EQ(expectations[0].check(farmer), "no Animator on its object: \"plant1\" never rises");
    EXPECT_EQ(expectations[1].check(farmer),
              "no scene object is tagged \"pullplant\" or \"plantcut\": the farmer has no plant to turn to");

    // Either group will do, shown or not.
    for (const char* tag : {"pullplant", "plantcut"}) {
        SCOPED_TRACE(tag);
        auto farm = farmWith({{"Hidden", tag, {1, 0, 0}}});
        croc::test::objectAt(*farm, "Hidden").setActive(false);
        auto& good = croc::test::componentAt<lookats>(*farm, "Farmer");
        for (const auto& e : expectations)
            EXPECT_EQ(e.check(good), std::nullopt) << e.description;
    }
}

}  // namespace
}  // namespace croc::game::test
