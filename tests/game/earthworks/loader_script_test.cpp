// The hand-over zone of levels 8, 9, 13 and 19: stay time, the one hand-over
// with each level's car pose and dummy cars, and the levels that never act.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "game/earthworks/loader_script.hpp"
#include "game/state/keys.hpp"
#include "tests/game/level_world.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::test::componentAt;
using croc::test::objectAt;
using json = croc::test::scene::Json;
namespace sb = croc::test::scene;

constexpr int stepsPerSecond = 50;  // one physics step a frame
// At 80 units out a vehicle is clear of the 6-unit trigger at the origin, so parking it here ends
// its stay.
const Vec3 away{80, 0, 0};

// The defaults build the complete scene. Twenty stages cover the highest index a hand-over needs,
// 18 for level 19. The last two tests shorten the row or drop the player's vehicle to provoke
// problems.
struct ZoneOptions {
    int stages = 20;
    bool player = true;
};

// The zone at the origin; the parking vehicle, another vehicle and the player's far from it.
std::string zoneScene(const ZoneOptions& o = {}) {
    // One row supplies both the paths for `levels` and the objects under Stages, so entry i of the
    // list is the object Stages/Stage<i>.
    const sb::Row row = sb::inactiveRow("Stages", "Stage", o.stages);
    json fields = {{"levels", row.paths}, {"parking", "Parking"}};
    for (const char* car : {"prado1", "prado2", "prado3", "prado4", "prado5"})
        fields[car] = std::string("Cars/") + car;
    for (const char* dummy : {"dummy_prado1", "dummy_prado2", "dummy_prado3"})
        fields[dummy] = std::string("Dummies/") + dummy;
    // Cars start hidden and dummies start shown, so a hand-over has to switch objects in both
    // directions before the checks can pass.
    json cars = json::array(), dummies = json::array();
    for (const char* car : {"prado1", "prado2", "prado3", "prado4", "prado5"})
        cars.push_back(sb::inactive(car));
    for (const char* dummy : {"dummy_prado1", "dummy_prado2", "dummy_prado3"})
        dummies.push_back(sb::object(dummy));
    json box = json::array({sb::component("BoxCollider")});
    json objects = json::array({
        sb::object("Stages", json::array(), row.objects),
        sb::object("Cars", json::array(), cars),
        sb::object("Dummies", json::array(), dummies),
        sb::object("Parking"),
        sb::object("Zone",
                   json::array({sb::component("loader_script", fields),
                                sb::component("BoxCollider", {{"isTrigger", true}, {"size", {6, 6, 6}}})})),
        sb::tagged(sb::at(sb::object("Parker", box), away), "parkingtag"),
        sb::tagged(sb::at(sb::object("Other", box), {-80, 0, 0}), "trailer"),
    });
    // The player's vehicle has no collider and therefore adds no stay time. It is there only to be
    // found by its tag and destroyed.
    if (o.player) objects.push_back(sb::tagged(sb::at(sb::object("PlayerCar"), {0, 0, 40}), "Player"));
    return sb::sceneText(objects);
}

void place(croc::World& world, const std::string& path, const Vec3& where) {
    objectAt(world, path).transform().setPosition(where);
}

// Drives `path` in and keeps it inside for `seconds` of stay reports (the entry step reports none).
void stay(croc::World& world, const std::string& path, float seconds) {
    place(world, path, {0, 0, 0});
    world.frame();
    // Rounding keeps a product that lands just under a whole number from losing a step: 4.9 s
    // gives 245 frames, 5.1 s gives 255.
    world.frames(static_cast<int>(std::lround(seconds * stepsPerSecond)));
}

bool active(croc::World& world, const std::string& path) {
    return objectAt(world, path).activeSelf();
}

// `stage` is an index into the stage row and so one below the level: level 8 shows Stage7. `euler`
// is in degrees. Neither prado2 nor prado5 is checked, so `carsOn` has no say about them.
struct Expected {
    int level;
    const char* car;
    Vec3 position;
    Vec3 euler;
    std::vector<const char*> carsOn;  // of prado1, prado3, prado4
    std::vector<const char*> dummiesOn;
    int stage;
};

// Levels 8 and 19 show the same car and dummies and differ only in pose and stage, so the pose
// checks are what tell their cars apart. Level 9 is the one row that leaves no dummy on.
const Expected handOvers[] = {
    {8,
     "prado3",
     {510.2f, 6.98f, 317.5f},
     {0.2f, 87.78f, 359.59f},
     {"prado3"},
     {"dummy_prado1", "dummy_prado2"},
     7},
    {9, "prado1", {505.3f, 3.16f, 317.31f}, {356, 89.4f, 359.61f}, {"prado1"}, {}, 8},
    {13,
     "prado4",
     {267.1f, 1.81f, 315.24f},
     {0, -90, 0},
     {"prado4"},
     {"dummy_prado1", "dummy_prado2", "dummy_prado3"},
     12},
    {19,
     "prado3",
     {356.09f, 20.03f, 616.6f},
     {2.31f, 187.02f, 3.2f},
     {"prado3"},
     {"dummy_prado1", "dummy_prado2"},
     18},
};

bool listed(const std::vector<const char*>& names, const std::string& name) {
    // Comparing through std::string matches the text. Two `const char*` would compare addresses
    // instead.
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

// Checks the whole state after a hand-over, including what must be off, so a car, dummy or stage
// left on by mistake fails too. It expects the default scene with twenty stages.
void expectHandedOver(croc::World& world, const Expected& e) {
    EXPECT_EQ(world.findPath("PlayerCar"), nullptr) << "the player's vehicle is destroyed";
    for (const char* car : {"prado1", "prado3", "prado4"})
        EXPECT_EQ(active(world, std::string("Cars/") + car), listed(e.carsOn, car)) << car;
    for (const char* dummy : {"dummy_prado1", "dummy_prado2", "dummy_prado3"})
        EXPECT_EQ(active(world, std::string("Dummies/") + dummy), listed(e.dummiesOn, dummy)) << dummy;
    EXPECT_FALSE(active(world, "Parking"));
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(active(world, "Stages/Stage" + std::to_string(i)), i == e.stage) << "stage " << i;

    const croc::Transform& car = objectAt(world, std::string("Cars/") + e.car).transform();
    const Vec3 p = car.position();
    EXPECT_NEAR(p.x, e.position.x, 1e-3);
    EXPECT_NEAR(p.y, e.position.y, 1e-3);
    EXPECT_NEAR(p.z, e.position.z, 1e-3);
    // A quaternion and its negative describe the same rotation, so the absolute dot product is
    // compared: 1 means equal orientation, whichever sign the conversion from Euler angles gives.
    EXPECT_NEAR(std::abs(glm::dot(car.localRotation(), croc::quatFromEuler(e.euler))), 1.0f, 1e-5);
}

TEST(HandOverZone, EachLevelPlacesItsCarAndSwitchesItsDummiesAfterFiveSeconds) {
    for (const Expected& e : handOvers) {
        SCOPED_TRACE("level " + std::to_string(e.level));
        // Each level gets a new world, because a zone hands over only once.
        auto world = atLevel(e.level, zoneScene());
        stay(*world, "Parker", 4.9f);
        EXPECT_TRUE(active(*world, "Parking")) << "nothing at 4.9 s";
        EXPECT_TRUE(active(*world, "Dummies/dummy_prado3"));
        // The vehicle has to exist just before the mark. Otherwise finding none afterwards would
        // not show that the hand-over destroyed it.
        ASSERT_NE(world->findPath("PlayerCar"), nullptr);

        world->frames(10);  // 5.1 s
        expectHandedOver(*world, e);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

TEST(HandOverZone, HappensOnceThoughTheVehicleStaysAndANewPlayerArrives) {
    // Level 9 switches every dummy off and places prado1, so a second hand-over would undo both
    // changes made below.
    auto world = atLevel(9, zoneScene());
    stay(*world, "Parker", 5.1f);
    ASSERT_FALSE(active(*world, "Parking"));

    // The placed car drives off, a dummy comes back and a new vehicle is tagged "Player".
    place(*world, "Cars/prado1", {1, 2, 3});
    objectAt(*world, "Dummies/dummy_prado1").setActive(true);
    croc::SceneObject& next = world->createObject("NextCar");
    next.setTag("Player");
    // Parker was never moved out, so these 150 steps are further stay time beyond the five-second
    // mark, now with a new "Player" to destroy.
    world->frames(3 * stepsPerSecond);
    EXPECT_NEAR(objectAt(*world, "Cars/prado1").transform().position().x, 1, 1e-6)
        << "not pinned at the pose";
    EXPECT_TRUE(active(*world, "Dummies/dummy_prado1"));
    EXPECT_NE(world->findPath("NextCar"), nullptr);
}

TEST(HandOverZone, StayTimeAddsUpAcrossVisitsAndOverEveryColliderWhateverItsTag) {
    {
        SCOPED_TRACE("two visits of 2.5 s and 2.6 s");
        auto world = atLevel(13, zoneScene());
        stay(*world, "Parker", 2.5f);
        // The second spent outside must neither add time nor clear it. 125 steps before it and 120
        // after make 245, or 4.9 s, and the ten steps below bring the sum to 5.1 s. The second
        // visit alone would reach just 2.6 s.
        place(*world, "Parker", away);
        world->frames(stepsPerSecond);
        stay(*world, "Parker", 2.4f);
        EXPECT_TRUE(active(*world, "Parking"));
        world->frames(10);
        EXPECT_FALSE(active(*world, "Parking"));
    }
    {
        SCOPED_TRACE("another vehicle inside doubles the pace, but only the parking vehicle hands over");
        auto world = atLevel(13, zoneScene());
        stay(*world, "Other", 3.0f);
        EXPECT_TRUE(active(*world, "Parking")) << "another tag never hands over";
        EXPECT_NEAR(componentAt<loader_script>(*world, "Zone").timeincr, 3.0f, 1e-3);
        // Other is still inside, so each step now counts twice. The sum of about 5.2 s passes the
        // mark, where a single count would stop near 4.1 s.
        stay(*world, "Parker", 1.1f);  // 3 + 2 x 1.1 s
        EXPECT_FALSE(active(*world, "Parking"));
    }
}

TEST(HandOverZone, OtherLevelsNeverActHoweverLongTheVehicleStays) {
    // The list holds the direct neighbours of the acting levels, such as 7 and 10 around 8 and 9,
    // where an index off by one would show.
    for (int level : {0, 1, 7, 10, 12, 14, 18, 20, 21}) {
        SCOPED_TRACE("level " + std::to_string(level));
        auto world = atLevel(level, zoneScene());
        stay(*world, "Parker", 20);
        EXPECT_TRUE(active(*world, "Parking"));
        EXPECT_TRUE(active(*world, "Dummies/dummy_prado3"));
        EXPECT_NE(world->findPath("PlayerCar"), nullptr);
        // The clock runs on these levels as well, so it is the level and not a stopped timer that
        // prevents the hand-over. The margin under 20 s allows for float error in summing 1000
        // steps.
        EXPECT_GT(componentAt<loader_script>(*world, "Zone").timeincr, 19.9f);
    }
}

TEST(HandOverZone, TheCheckNamesAShortStageListTheCarsAndTheTags) {
    auto problems = [](croc::World& world) {
        std::vector<std::string> found;
        // A check yields text only when it finds a problem. The results keep the order of the
        // registered expectations, so the comparisons below also fix that order.
        for (const auto& e : world.registry().find<loader_script>()->expectations)
            if (auto p = e.check(componentAt<loader_script>(world, "Zone"))) found.push_back(*p);
        return found;
    };
    EXPECT_TRUE(problems(*atLevel(1, zoneScene())).empty());
    {
        auto world = atLevel(1, zoneScene());
        // Index 12 belongs to level 13. The world runs level 1, so the check covers the hand-over
        // levels whatever level is being played.
        componentAt<loader_script>(*world, "Zone").levels[12] = {};
        componentAt<loader_script>(*world, "Zone").levels[0] = {};  // level 1 has no hand-over
        EXPECT_EQ(problems(*world), std::vector<std::string>{"levels's stage of level 13 is not set"});
    }

    // Eighteen stages end at index 17. That is enough for levels 8, 9 and 13, which need 7, 8 and
    // 12, but not for level 19, which needs 18.
    auto world = atLevel(1, zoneScene({.stages = 18, .player = false}));
    auto& zone = componentAt<loader_script>(*world, "Zone");
    zone.prado4 = {};
    zone.dummy_prado2 = {};
    EXPECT_EQ(problems(*world),
              (std::vector<std::string>{"levels holds 18 stages, level 19 has none",
                                        "not set: prado4, dummy_prado2", "no object is tagged \"Player\""}));
}

TEST(HandOverZone, AMissingPlayerVehicleFaultsTheOneAttempt) {
    auto world = atLevel(8, zoneScene({.player = false}));
    // Six seconds leave about fifty steps after the mark, so an attempt repeated at each step
    // would log far more than one fault.
    stay(*world, "Parker", 6);
    EXPECT_EQ(world->log().engineCount(), 1u) << "one fault, not one a step";
    EXPECT_TRUE(active(*world, "Parking"));
}

}  // namespace
}  // namespace croc::game::test
