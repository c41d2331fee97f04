// Navigation agents walk straight to their destination on the ground plane,
// at their speed in game time, and stop there without passing it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

const char* scene = R"({ "objects": [
    { "name": "Person", "position": [0, 1, 0], "components": [ { "type": "NavAgent", "fields": { "speed": 2 } } ] },
    { "name": "Dancer", "position": [0, 0, 0],
      "components": [ { "type": "NavAgent", "enabled": false, "fields": { "speed": 1, "stoppingDistance": 1 } } ] }
  ] })";

class NavAgentTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> world = moduleWorld(scene);
    NavAgent& person = componentOn<NavAgent>(*world, "Person");
    NavAgent& dancer = componentOn<NavAgent>(*world, "Dancer");
    Vec3 where(const NavAgent& a) const { return a.object().transform().position(); }
};

TEST_F(NavAgentTest, WithoutADestinationItStays) {
    world->step(1);
    EXPECT_EQ(where(person), Vec3(0, 1, 0));
    EXPECT_FALSE(person.hasArrived());
    EXPECT_EQ(person.remainingDistance(), 0);
}

TEST_F(NavAgentTest, ReachesItsDestinationWithoutOvershootAndStops) {
    person.setDestination({3, 7, 4});  // 5 units away on the ground; its height is not the agent's
    float last = person.remainingDistance();
    EXPECT_FLOAT_EQ(last, 5);
    for (int i = 0; i < 60 * 4; ++i) {
        world->frame();
        const float left = person.remainingDistance();
        EXPECT_LE(left, last + 1e-6f);
        EXPECT_GE(glm::dot(where(person) - Vec3(0, 1, 0), Vec3(3, 0, 4) / 5.0f), -1e-4f);
        EXPECT_LE(glm::length(Vec3(where(person).x, 0, where(person).z)), 5 + 1e-4f);
        EXPECT_NEAR(where(person).y, 1, 1e-6);
        last = left;
        if (i == 60) {
            EXPECT_NEAR(left, 3, 0.05);  // 2 units a second
        }
    }
    EXPECT_TRUE(person.hasArrived());
    EXPECT_NEAR(where(person).x, 3, 1e-4);
    EXPECT_NEAR(where(person).z, 4, 1e-4);
}

TEST_F(NavAgentTest, FacesItsWayAndStopsAtItsStoppingDistance) {
    dancer.setDestination({-10, 0, 0});
    world->step(2);
    EXPECT_EQ(where(dancer), Vec3(0, 0, 0));  // disabled: a destination alone does not move it
    dancer.setEnabled(true);
    world->step(3);
    EXPECT_NEAR(where(dancer).x, -3, 0.05);
    EXPECT_NEAR(glm::dot(dancer.object().transform().forward(), Vec3(-1, 0, 0)), 1, 1e-4);
    world->step(10);
    EXPECT_NEAR(where(dancer).x, -9, 1e-4);
    EXPECT_TRUE(dancer.hasArrived());
    EXPECT_NEAR(dancer.remainingDistance(), 1, 1e-4);
}

TEST_F(NavAgentTest, MovesOnScaledTimeAndOnlyOnAnActiveObject) {
    person.setDestination({0, 1, 100});
    world->clock().setTimeScale(0.5f);
    world->step(1);
    EXPECT_NEAR(where(person).z, 1, 0.05);
    world->clock().setTimeScale(1);
    person.object().setActive(false);
    world->step(1);
    EXPECT_NEAR(where(person).z, 1, 0.05);
    person.object().setActive(true);
    person.speed = 3;  // a new speed takes effect at once
    world->step(1);
    EXPECT_NEAR(where(person).z, 4, 0.1);
}

TEST_F(NavAgentTest, ANewDestinationTurnsIt) {
    person.setDestination({0, 1, 2});
    world->step(2);
    EXPECT_TRUE(person.hasArrived());
    person.setDestination({2, 1, 2});
    world->step(0.5);
    EXPECT_NEAR(where(person).x, 1, 0.05);
    EXPECT_NEAR(glm::dot(person.object().transform().forward(), Vec3(1, 0, 0)), 1, 1e-4);
}

// An agent under a turned parent faces its way in the world, also after the parent
// turns or something else turns the agent while it walks a straight line.
TEST(NavAgent, FacesItsWayUnderAParentThatTurnsAndAfterBeingTurned) {
    auto world = moduleWorld(R"({ "objects": [
      { "name": "Group", "rotation": [0, 90, 0], "scale": [2, 1, 2], "children": [
          { "name": "Walker", "components": [ { "type": "NavAgent", "fields": { "speed": 1 } } ] } ] }
    ] })");
    NavAgent& walker = componentOn<NavAgent>(*world, "Group/Walker");
    Transform& t = walker.object().transform();
    Transform& group = world->findPath("Group")->transform();
    walker.setDestination({20, 0, 0});
    auto facesItsWay = [&](const char* when) {
        const Vec3 way = glm::normalize(Vec3(20, 0, 0) - Vec3(t.position().x, 0, t.position().z));
        EXPECT_NEAR(glm::dot(t.forward(), way), 1, 1e-5) << when;
    };
    world->step(0.5);  // along world x, the same facing every frame
    facesItsWay("under the turned parent");
    group.rotate({0, 45, 0});
    world->frame();
    facesItsWay("after the parent turned");
    group.setParent(nullptr);
    t.setParent(nullptr);
    world->frame();
    facesItsWay("as a root");
    t.setPosition({t.position().x, 0, 0});
    world->step(0.5);  // straight on along x: the same way every frame
    t.setRotation(quatFromEuler({0, 200, 0}));
    world->frame();
    facesItsWay("after being turned");
}

// Every frame's facing is, to the bit, the look along that frame's way composed under the
// parent, whatever was reused from the frame before: on a diagonal the way wobbles below
// the look's precision, and every few frames something else turns the agent.
TEST(NavAgent, FacingIsExactlyTheLookAlongTheWayEveryFrame) {
    auto world = moduleWorld(R"({ "objects": [
      { "name": "Group", "rotation": [0, 30, 0], "children": [
          { "name": "Walker", "components": [ { "type": "NavAgent", "fields": { "speed": 1 } } ] } ] }
    ] })");
    NavAgent& walker = componentOn<NavAgent>(*world, "Group/Walker");
    Transform& t = walker.object().transform();
    Transform& group = world->findPath("Group")->transform();
    walker.setDestination({300, 0, 700});
    for (int i = 0; i < 240; ++i) {
        if (i % 7 == 3) t.setRotation(quatFromEuler({0, 10.0f * static_cast<float>(i), 0}));
        if (i == 100) group.rotate({0, 45, 0});
        const Vec3 here = t.position();
        const Vec2 toGoal(300 - here.x, 700 - here.z);
        const Vec2 way = toGoal / std::sqrt(toGoal.x * toGoal.x + toGoal.y * toGoal.y);
        const Quat expected =
            glm::normalize(glm::conjugate(group.rotation()) * lookRotation({way.x, 0, way.y}));
        world->frame();
        ASSERT_EQ(t.localRotation(), expected) << "frame " << i;
    }
}

TEST(NavAgent, SceneErrorsNameTheJsonPath) {
    EXPECT_THAT(
        readIssues(
            R"({"objects": [{"name": "A", "components": [{"type": "NavAgent", "fields": {"speed": "fast"}}]}]})"),
        ElementsAre("level.json: /objects/0/components/0/fields/speed: expected a number, found a text"));
    EXPECT_THAT(
        readIssues(
            R"({"objects": [{"name": "A", "components": [{"type": "NavAgent", "fields": {"destination": [1, 2, 3]}}]}]})"),
        ElementsAre("level.json: /objects/0/components/0/fields/destination: unknown field 'destination' of "
                    "NavAgent"));
}

}  // namespace
}  // namespace croc::test
