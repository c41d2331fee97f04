// Rivals on a small walled track: laps, corner braking, recovery, and races
// that end the same to the bit when run twice.
#include "platform/vehicle/waypoint_driver.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/physics/vehicle.hpp"
#include "tests/platform/vehicle/car_scene.hpp"
#include "tests/support/test_world.hpp"

namespace croc::platform {
namespace {

using test::cars::Track;
using test::scene::Json;
namespace scene = test::scene;

// run and the tests count frames as steps, so this has to equal the number of Clock::fixedStep
// intervals in one second. If the two drift apart, every duration in seconds below covers the
// wrong stretch of time.
constexpr int stepsPerSecond = 50;

// Puts the given cars after the track's own objects in one scene, so each test gets a world of its
// own and shares no state with another.
std::unique_ptr<World> trackWorld(Json cars) {
    Json objects = Track::objects();
    for (auto& c : cars)
        objects.push_back(c);
    WorldOptions options;
    // Makes one frame last one fixed step. That is what lets a loop over frame() stand for a known
    // stretch of simulated time, whatever the speed of the machine.
    options.frameTime = Clock::fixedStep;
    return test::worldWithScene(scene::sceneText(objects), std::move(options));
}

// Where the top straight's grid puts a car: facing +x, behind the first waypoint.
constexpr float gridYaw = 90;
// Slots fill in pairs: i / 2 picks the row, 7 units further back each time, and i % 2 picks the
// side. Slot 0 is at x = -6 and z = midZ + 2.5; slot 5 is in row 2, at x = -20 and z = midZ - 2.5.
Vec3 gridSlot(int i) {
    // The division has to stay an integer one, done before the cast, or the two cars of a pair
    // would no longer stand side by side.
    return {-6.0f - 7.0f * static_cast<float>(i / 2), 0.6f, Track::midZ + (i % 2 == 0 ? 2.5f : -2.5f)};
}

// What run gathers over all cars together: two cars off the road in the same step add 2 to
// offRoad. As highest starts at 0, a car below that height leaves it alone.
struct Watch {
    int offRoad = 0;  // steps a car spent off the road
    float highest = 0;
};

// Runs `seconds`, checking after every step that every car is on the road and on the ground.
Watch run(World& w, const std::vector<std::string>& names, float seconds, Watch watch = {}) {
    // Rounding keeps a product that lands just under a whole number from losing a step; 60 seconds
    // give 3000 steps.
    const int steps = static_cast<int>(std::lround(seconds * stepsPerSecond));
    for (int i = 0; i < steps; ++i) {
        w.frame();
        for (const auto& n : names) {
            const Vec3 p = test::objectAt(w, n).transform().position();
            // This only counts and asserts nothing, so a caller can ignore a stretch where leaving
            // the road is acceptable, such as the time a recovery takes.
            if (!Track::onRoad(p)) ++watch.offRoad;
            watch.highest = std::max(watch.highest, p.y);
        }
    }
    return watch;
}

TEST(WaypointDriver, ARivalLapsTheTrackWithoutLeavingIt) {
    auto w = trackWorld(Json::array({test::cars::rival("Rival", gridSlot(0), gridYaw)}));
    auto& d = test::componentAt<WaypointDriver>(*w, "Rival");
    const Watch watch = run(*w, {"Rival"}, 60);
    EXPECT_EQ(watch.offRoad, 0);
    EXPECT_LT(watch.highest, 1.5f) << "the car left the ground";
    // Three laps in 60 seconds allow 20 seconds a lap on average, so a car that merely creeps
    // along the road fails.
    EXPECT_GE(d.laps, 3);
    EXPECT_EQ(d.recoveries, 0) << "a clean run needs no recovery";
}

TEST(WaypointDriver, BrakesForCornersAndHoldsItsSpeedOnStraights) {
    struct Case {
        float target, corner;
    };
    // Two pairs of speeds show that the driving follows the fields and not a built-in speed. For
    // 25 and 10 the corners must stay at or under 12 and the peak between 18.75 and 26; for 16 and
    // 6 the limits are 8, and 12 to 17.
    for (const Case& c : {Case{25, 10}, Case{16, 6}}) {
        auto w = trackWorld(Json::array({test::cars::rival(
            "Rival", gridSlot(0), gridYaw, {{"targetSpeed", c.target}, {"cornerSpeed", c.corner}})}));
        auto& d = test::componentAt<WaypointDriver>(*w, "Rival");
        auto& v = test::componentAt<Vehicle>(*w, "Rival");
        float peak = 0, fastestCorner = 0;
        int corners = 0;
        for (int i = 0; i < 60 * stepsPerSecond; ++i) {
            // Taken before the frame, so that a change afterwards means the waypoint `before` was
            // reached in this very step, and v.speed is the speed at which the car got there.
            const int before = d.nextWaypoint;
            w->frame();
            peak = std::max(peak, v.speed);
            // W1, W2, W4 and W5 are the right-angle corners.
            if (d.nextWaypoint != before && before % 3 != 0) {
                fastestCorner = std::max(fastestCorner, v.speed);
                ++corners;
            }
        }
        // Without a least count, a car that never reached a corner would leave fastestCorner at 0
        // and pass the check below. Eight corners are two laps of four.
        EXPECT_GE(corners, 8) << "target " << c.target;
        EXPECT_LE(fastestCorner, c.corner + 2) << "target " << c.target;
        EXPECT_GT(peak, 0.75f * c.target) << "target " << c.target;
        EXPECT_LT(peak, c.target + 1) << "target " << c.target;
    }
}

TEST(WaypointDriver, RecoversWhenStuckOrOverturned) {
    struct Case {
        const char* name;
        Vec3 position;
        Vec3 rotation;
    };
    const Case cases[] = {
        // Nose against the island's wall, facing away from the way on.
        {"stuck", {20, 0.6f, Track::innerZ + 2.3f}, {0, 180, 0}},
        {"overturned", {10, 1.5f, Track::midZ}, {0, 90, 180}},
    };
    for (const Case& c : cases) {
        // The yaw of 0 is only a filler: the helper takes a single angle, and the next line
        // replaces the rotation with all three.
        Json rival = test::cars::rival("Rival", c.position, 0);
        rival["rotation"] = Json::array({c.rotation.x, c.rotation.y, c.rotation.z});
        auto w = trackWorld(Json::array({rival}));
        auto& d = test::componentAt<WaypointDriver>(*w, "Rival");
        // The Watch of these 8 seconds is dropped on purpose, since the car starts in trouble.
        // Only the 40 seconds after the recovery have to be driven wholly on the road.
        run(*w, {"Rival"}, 8);
        EXPECT_GE(d.recoveries, 1) << c.name;
        // The y part of the up vector is the cosine of the tilt, so 0.9 allows a lean of about 25
        // degrees and rules out a car on its side or roof.
        EXPECT_GT(test::objectAt(*w, "Rival").transform().up().y, 0.9f) << c.name << ": still not upright";
        const Watch watch = run(*w, {"Rival"}, 40);
        EXPECT_GE(d.laps, 1) << c.name;
        EXPECT_EQ(watch.offRoad, 0) << c.name;
    }
}

TEST(WaypointDriver, AnOpenRouteEndsStoppedAtItsLastWaypoint) {
    auto w = trackWorld(Json::array({test::cars::rival("Rival", gridSlot(0), gridYaw, {{"loop", false}})}));
    auto& d = test::componentAt<WaypointDriver>(*w, "Rival");
    auto& v = test::componentAt<Vehicle>(*w, "Rival");
    run(*w, {"Rival"}, 30);
    EXPECT_EQ(d.laps, 1);
    // The route runs from W0 to W5, so 6 is one past the last index and marks the route as
    // finished. Reaching the end also counts as a lap, although the car does not drive back to W0.
    EXPECT_EQ(d.nextWaypoint, 6);
    EXPECT_NEAR(v.speed, 0, 0.05f);
    EXPECT_EQ(v.brake, 1);
    const Vec3 last = test::objectAt(*w, "Waypoints/W5").transform().position();
    EXPECT_LT(glm::length(test::objectAt(*w, "Rival").transform().position() - last), 20);
}

TEST(WaypointDriver, AMissingWaypointFaultsTheStepAndIsReportedByCheck) {
    Json broken = Track::waypointPaths();
    // Nulling the entry keeps the list's length and the other indices. Erasing it would leave a
    // shorter route with nothing missing in it.
    broken[2] = nullptr;
    auto w =
        trackWorld(Json::array({test::cars::rival("Rival", gridSlot(0), gridYaw, {{"waypoints", broken}})}));
    auto& d = test::componentAt<WaypointDriver>(*w, "Rival");
    run(*w, {"Rival"}, 20);
    EXPECT_EQ(d.nextWaypoint, 2) << "it drives up to the missing one";
    EXPECT_GT(w->log().engineCount(), 0u);

    // The same broken route is now checked without driving it, next to a second car whose route
    // has a single waypoint. The matcher accepts the two problems in either order but no third
    // one.
    SceneLibrary library;
    Json objects = Track::objects();
    objects.push_back(test::cars::rival("Rival", gridSlot(0), gridYaw, {{"waypoints", broken}}));
    objects.push_back(
        test::cars::rival("Lone", gridSlot(1), gridYaw, {{"waypoints", Json::array({"Waypoints/W0"})}}));
    library.add({"track"}, scene::sceneText(objects));
    EXPECT_THAT(checkScenes(library, [] { return test::makeWorld(); }).problems,
                ::testing::UnorderedElementsAre(
                    "<memory:track>: WaypointDriver on 'Rival': waypoints[2] names no object",
                    "<memory:track>: WaypointDriver on 'Lone': waypoints holds fewer than 2 objects"));
}

// Every number of every car's and wheel's pose and every car's velocities, as bits.
std::vector<std::uint32_t> snapshot(World& w, int cars) {
    std::vector<std::uint32_t> bits;
    auto add = [&](const float* values, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            std::uint32_t b = 0;
            // Comparing bits is stricter than comparing floats: 0 and -0 count as different, and a
            // NaN matches an identical NaN.
            std::memcpy(&b, &values[i], sizeof b);
            bits.push_back(b);
        }
    };
    for (int i = 0; i < cars; ++i) {
        SceneObject& car = test::objectAt(w, "Car" + std::to_string(i));
        // The body and the wheels FL and RR give 7 numbers each, and the velocities add 6, so a
        // car takes 27 entries and six cars take 162.
        for (SceneObject* o :
             {&car, &test::objectAt(w, car.name() + "/FL"), &test::objectAt(w, car.name() + "/RR")}) {
            const Vec3 p = o->transform().position();
            const Quat q = o->transform().rotation();
            // Reads three floats in a row from x, which relies on x, y and z lying next to each
            // other; the rotation is read the same way as four.
            add(&p.x, 3);
            add(&q.x, 4);
        }
        const auto& body = *car.getComponent<RigidBody>();
        add(&body.velocity.x, 3);
        add(&body.angularVelocity.x, 3);
    }
    return bits;
}

TEST(WaypointDriver, ASixCarRaceEndsBitIdenticalWhenRunTwice) {
    constexpr int cars = 6;
    constexpr float raceSeconds = 180;
    // Builds grid and world afresh on each call, so the second race can inherit nothing from the
    // first through them. Laps and watch go out through the parameters because the return value is
    // the snapshot.
    auto race = [&](std::vector<int>& laps, Watch& watch) {
        Json grid = Json::array();
        std::vector<std::string> names;
        for (int i = 0; i < cars; ++i) {
            // snapshot builds the same names from the index, so the two patterns must change
            // together.
            names.push_back("Car" + std::to_string(i));
            // Each a little different, so they bunch, touch and pass.
            grid.push_back(test::cars::rival(names.back(), gridSlot(i), gridYaw,
                                             {{"targetSpeed", 20 + 1.5f * static_cast<float>(i)}}));
        }
        auto w = trackWorld(grid);
        watch = run(*w, names, raceSeconds);
        for (const auto& n : names)
            laps.push_back(test::componentAt<WaypointDriver>(*w, n).laps);
        return snapshot(*w, cars);
    };
    std::vector<int> firstLaps, secondLaps;
    Watch firstWatch, secondWatch;
    const auto first = race(firstLaps, firstWatch);
    const auto second = race(secondLaps, secondWatch);
    EXPECT_TRUE(first == second) << "the two runs ended apart";
    EXPECT_EQ(firstLaps, secondLaps);
    // Two races in which no car moved would also be identical, so each car has to have covered
    // real distance.
    for (int laps : firstLaps)
        EXPECT_GE(laps, 8) << "a car did not race";
    EXPECT_EQ(firstWatch.offRoad, 0);
}

}  // namespace
}  // namespace croc::platform
