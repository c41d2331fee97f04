// The people who face the car and vanish when it reaches them (walk) and the
// zone that holds the machine still for 8 s (walk1).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/rigid_body.hpp"
#include "game/parking/walk.hpp"
#include "game/parking/walk1.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
namespace s = croc::test::scene;

// One frame has already run when the world is returned, so start-up work is done and that frame
// counts in later totals.
std::unique_ptr<croc::World> started(const std::string& scene) {
    croc::WorldOptions o;
    o.frameTime = croc::Clock::fixedStep;
    auto world = croc::test::worldWithScene(scene, std::move(o));
    world->frame();
    return world;
}

// Each box reaches 1 unit either way from its centre, so two of them overlap when the centres are
// less than 2 apart on each axis.
s::Json box(bool trigger = false) {
    return s::component("BoxCollider", {{"isTrigger", trigger}, {"size", {2, 2, 2}}});
}

// The frame after the jump lets components and trigger detection react, so callers can check
// results straight away. Writing the transform also moves a body whose constraints are frozen,
// which the repeated entries below rely on.
void moveTo(croc::World& w, const char* path, Vec3 where) {
    croc::test::objectAt(w, path).transform().setPosition(where);
    w.frame();
}

// A check gives a message or nothing, so an empty result means the scene meets what T expects.
template <class T>
std::vector<std::string> problems(croc::World& world, const char* path) {
    std::vector<std::string> found;
    for (const auto& e : world.registry().find<T>()->expectations)
        if (auto p = e.check(croc::test::componentAt<T>(world, path))) found.push_back(*p);
    return found;
}

// ---- walk ----

std::string walkScene(const char* carTag = "parkingtag") {
    // Both boxes start clear of the person at the origin. Another carTag keeps the object and its
    // collider but leaves nothing for the tag lookup to find.
    return s::sceneText({
        s::object("Person", {s::component("walk"), box(true)}),
        s::at(s::tagged(s::object("Car", {box()}), carTag), {10, 0, 0}),
        s::at(s::tagged(s::object("Dog", {box()}), "animal"), {-50, 0, 0}),
    });
}

TEST(Walk, KeepsFacingTheCarWhereverItGoes) {
    auto world = started(walkScene());
    const croc::Transform& person = croc::test::objectAt(*world, "Person").transform();
    // The person stands at the origin, so the expected facing is the car's position divided by its
    // distance: (-6, 0, 8) is 10 away and gives (-0.6, 0, 0.8).
    const std::pair<Vec3, Vec3> cases[] = {
        {{10, 0, 0}, {1, 0, 0}}, {{0, 0, -10}, {0, 0, -1}}, {{-6, 0, 8}, {-0.6f, 0, 0.8f}}};
    for (const auto& [where, facing] : cases) {
        moveTo(*world, "Car", where);
        EXPECT_NEAR(glm::distance(person.forward(), facing), 0, 1e-4) << where.x << " " << where.z;
    }
    EXPECT_NEAR(person.up().y, 1, 1e-5) << "turned about world up only";
}

TEST(Walk, LogsEveryEntryButOnlyTheCarMakesThePersonVanish) {
    auto world = started(walkScene());
    moveTo(*world, "Dog", {0, 0, 0});
    EXPECT_TRUE(world->log().contains("win          Dog"));
    EXPECT_TRUE(croc::test::objectAt(*world, "Person").activeSelf());

    // One unit off keeps the boxes overlapping while the direction to the car stays defined; at
    // zero offset there would be none.
    moveTo(*world, "Car", {0, 0, 1});
    EXPECT_TRUE(world->log().contains("win          Car"));
    EXPECT_FALSE(croc::test::objectAt(*world, "Person").activeSelf());
    EXPECT_FALSE(croc::test::componentAt<croc::BoxCollider>(*world, "Person").enabled());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Walk, WithoutACarEveryFrameFaultsAndTheCheckSaysSo) {
    auto world = started(walkScene("Player"));
    // The frame run by started plus these three give the four faults expected.
    world->frames(3);
    EXPECT_EQ(world->log().engineCount(), 4u) << "one fault a frame, nothing else";
    EXPECT_EQ(
        problems<walk>(*world, "Person"),
        std::vector<std::string>{"no scene object is tagged \"parkingtag\": the person has no car to face"});
    EXPECT_TRUE(problems<walk>(*started(walkScene()), "Person").empty());
}

// ---- walk1 ----

std::string holdScene(bool withMachine = true) {
    // The object keeps its Player tag and RigidBody under either name, so "truck" makes the lookup
    // by name fail while its entry still counts. Without gravity it does not fall while seconds
    // pass.
    s::Json machine = s::tagged(s::object(withMachine ? "machine" : "truck",
                                          {s::component("RigidBody", {{"useGravity", false}}), box()}),
                                "Player");
    return s::sceneText({
        s::object("Zone", {s::component("walk1"), box(true)}),
        s::at(std::move(machine), {20, 0, 0}),
        s::at(s::tagged(s::object("Cart", {box()}), "cart"), {-20, 0, 0}),
    });
}

class Walk1 : public ::testing::Test {
  protected:
    std::unique_ptr<croc::World> world = started(holdScene());
    croc::RigidBodyConstraints held() const {
        return croc::test::componentAt<croc::RigidBody>(*world, "machine").constraints;
    }
    // The machine ends outside the zone, so the next call is a new entry, and a hold seen
    // afterwards has outlasted the visit.
    void enter() {
        moveTo(*world, "machine", {0, 0, 0});
        moveTo(*world, "machine", {20, 0, 0});
    }
};

TEST_F(Walk1, APlayerEntryFreezesTheMachineFor8Seconds) {
    EXPECT_EQ(croc::test::componentAt<walk1>(*world, "Zone").player.get(),
              &croc::test::objectAt(*world, "machine"));
    enter();
    EXPECT_EQ(held(), croc::RigidBodyConstraints::FreezeAll);
    // One frame has passed since the entry, so this checks at about 7.82 s and the next step at
    // about 8.12 s, on either side of the release.
    world->step(walk1::holdSeconds - 0.2);
    EXPECT_EQ(held(), croc::RigidBodyConstraints::FreezeAll);
    world->step(0.3);
    EXPECT_EQ(held(), croc::RigidBodyConstraints::None);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST_F(Walk1, TheFirstReleaseEndsASecondHold) {
    enter();
    world->step(3);
    enter();
    // Counting from the first entry, the second comes at about 3.04 s and this step ends at about
    // 8.16 s: past the first release at 8 s, well before the second at about 11.04 s.
    world->step(walk1::holdSeconds - 3 + 0.1);
    EXPECT_EQ(held(), croc::RigidBodyConstraints::None) << "the first entry's release";
    // The machine is already free, so a constraint is set by hand to make the second release
    // visible.
    croc::test::componentAt<croc::RigidBody>(*world, "machine").constraints =
        croc::RigidBodyConstraints::FreezePosition;
    world->step(3.1);
    EXPECT_EQ(held(), croc::RigidBodyConstraints::None) << "the second entry's release comes too";
}

TEST_F(Walk1, AnotherTagHoldsNothing) {
    moveTo(*world, "Cart", {0, 0, 0});
    world->frames(2);
    EXPECT_EQ(held(), croc::RigidBodyConstraints::None);
}

TEST(Walk1NoMachine, AnEntryFaultsWithoutHoldingAndTheCheckNamesTheMachine) {
    auto world = started(holdScene(false));
    moveTo(*world, "truck", {0, 0, 0});
    EXPECT_EQ(world->log().engineCount(), 1u);
    EXPECT_EQ(croc::test::componentAt<croc::RigidBody>(*world, "truck").constraints,
              croc::RigidBodyConstraints::None);
    // Nine seconds outlast a hold, so a release queued by the failed entry would have come due by
    // now.
    world->step(walk1::holdSeconds + 1);
    EXPECT_EQ(world->log().engineCount(), 1u) << "no release was scheduled";
    EXPECT_EQ(problems<walk1>(*world, "Zone"),
              std::vector<std::string>{
                  "no scene object named \"machine\" with a RigidBody: the zone has nothing to hold"});
    EXPECT_TRUE(problems<walk1>(*started(holdScene()), "Zone").empty());
}

}  // namespace
}  // namespace croc::game::test
