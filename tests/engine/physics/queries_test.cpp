// Ray, overlap and sweep queries: nearest and all hits, masks, triggers,
// an ignored body, shapes stopping short of walls, and the script's expectations.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/engine/physics/physics_world.hpp"
#include "tests/engine/script/script_run.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Along +x from the origin: a small body (Self), a trigger (Zone), and walls
// whose near faces are at 4.5 (A), 7.5 (B, on layer 3) and 11.5 (C).
const char* rangeScene = R"({ "objects": [
  { "name": "Self", "position": [1, 0, 0], "components": [
      { "type": "SphereCollider", "fields": { "radius": 0.3 } },
      { "type": "RigidBody", "fields": { "useGravity": false } } ] },
  { "name": "Zone", "position": [2, 0, 0], "components": [
      { "type": "BoxCollider", "fields": { "isTrigger": true } } ] },
  { "name": "A", "position": [5, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [1, 4, 4] } } ] },
  { "name": "B", "position": [8, 0, 0], "components": [
      { "type": "BoxCollider", "fields": { "size": [1, 4, 4], "layer": 3 } } ] },
  { "name": "C", "position": [12, 0, 0], "components": [ { "type": "BoxCollider", "fields": { "size": [1, 4, 4] } } ] }
]})";

// Every test gets its own copy of rangeScene, already stepped once, with `self` at hand as the
// body a filter can leave out. Tests may therefore move colliders or reuse the world freely, as
// nothing carries over to the next one.
class Queries : public ::testing::Test {
  protected:
    void SetUp() override {
        world = physicsWorld(rangeScene);
        // A scene that loaded with complaints would make the distances below meaningless, so the
        // set-up stops here, before the lookups that dereference what they find.
        ASSERT_EQ(world->log().engineCount(), 0u);
        // Queries answer from the poses of the last step, so one frame has to run before the first
        // query.
        world->frame();
        physics = world->system<PhysicsSystem>();
        self = world->findPath("Self")->getComponent<RigidBody>();
    }
    // A null collider reads as "none", the same word the tables and the script lines use for a
    // miss.
    std::string nameOf(const Collider* c) const { return c != nullptr ? c->object().name() : "none"; }
    std::vector<std::string> names(const std::vector<Collider*>& colliders) const {
        std::vector<std::string> out;
        for (const Collider* c : colliders)
            out.push_back(nameOf(c));
        return out;
    }

    std::unique_ptr<World> world;
    PhysicsSystem* physics = nullptr;
    RigidBody* self = nullptr;
};

TEST_F(Queries, ARayFindsTheNearestColliderItMaySee) {
    struct Case {
        const char* name;
        // Its three values are, in order, the layer mask, whether triggers count, and the body to
        // ignore. The default `{}` sees Self but not Zone, so triggers are off unless asked for.
        QueryFilter filter;
        float maxDistance;
        const char* hit;
        float distance;
    };
    // Distances are near faces: Self's is 1 - 0.3 = 0.7, Zone's 2 - 0.5 = 1.5 and A's 5 - 0.5 =
    // 4.5. The last case ends at 4, half a metre before A.
    const Case cases[] = {
        {"nearest", {}, 20, "Self", 0.7f},
        {"an ignored body", {~0u, false, self}, 20, "A", 4.5f},
        {"triggers asked for", {~0u, true, self}, 20, "Zone", 1.5f},
        {"layer 3 only", {1u << 3, false, self}, 20, "B", 7.5f},
        {"no layer seen", {0u, true, nullptr}, 20, "none", 0},
        {"too short", {~0u, false, self}, 4, "none", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction is 2 long while the expected distances stay in metres, so a distance or a
        // reach scaled by the direction's length would fail here.
        const bool any = physics->raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, hit, c.filter);
        EXPECT_EQ(any ? nameOf(hit.collider) : "none", c.hit);
        // After a miss there is no distance, point or normal to compare.
        if (!any) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - Vec3(c.distance, 0, 0)), 0, 1e-4f);
        // The normal points back at the ray's origin, as each face hit here looks towards -x.
        EXPECT_NEAR(glm::length(hit.normal - Vec3(-1, 0, 0)), 0, 1e-4f);
    }
}

TEST_F(Queries, RaycastAllListsEveryHitNearestFirst) {
    std::vector<RaycastHit> hits{RaycastHit{}};  // replaced, not added to
    physics->raycastAll({0, 0, 0}, {1, 0, 0}, 20, hits);
    std::vector<std::string> order;
    std::vector<float> distances;
    for (const RaycastHit& h : hits) {
        order.push_back(nameOf(h.collider));
        distances.push_back(h.distance);
    }
    // Zone lies between Self and A but is missing, since the default filter leaves triggers out.
    EXPECT_THAT(order, ElementsAre("Self", "A", "B", "C"));
    EXPECT_THAT(distances, ElementsAre(testing::FloatNear(0.7f, 1e-4f), testing::FloatNear(4.5f, 1e-4f),
                                       testing::FloatNear(7.5f, 1e-4f), testing::FloatNear(11.5f, 1e-4f)));
    // This filter drops B by its layer and Self by its body but lets triggers in, which leaves
    // Zone, A and C. The returned count matches the refilled list, so indices 0 to 2 are valid
    // below.
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {1, 0, 0}, 20, hits, {~(1u << 3), true, self}), 3u);
    EXPECT_EQ(nameOf(hits[0].collider), "Zone");
    EXPECT_EQ(nameOf(hits[2].collider), "C");
    EXPECT_EQ(physics->raycastAll({0, 0, 0}, {0, 0, 0}, 20, hits), 0u) << "no direction, no ray";
}

TEST_F(Queries, SweepsStopWhereTheShapeFirstTouches) {
    // Triggers are off as well, so neither Self at x = 1 nor Zone at x = 2 can stop a sweep before
    // A.
    const QueryFilter pastSelf{~0u, false, self};
    RaycastHit hit;
    // A sweep takes its start and end points, not a direction. The centre travels from -2 to 4.5 -
    // 0.5 = 4, which is 6 m, while the reported point lies on the wall's face at 4.5.
    ASSERT_TRUE(physics->sweepSphere({-2, 0, 0}, {20, 0, 0}, 0.5f, hit, pastSelf));
    EXPECT_EQ(nameOf(hit.collider), "A");
    EXPECT_NEAR(hit.distance, 6.0f, 1e-3f) << "its centre stops 0.5 m short of the face";
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);

    ASSERT_TRUE(physics->sweepCapsule({-2, 0, 0}, {20, 0, 0}, 0.4f, 0.5f, hit, pastSelf));
    EXPECT_EQ(nameOf(hit.collider), "A");
    // Only the radius counts along x: 4.5 - 0.4 = 4.1, which is 6.1 m from the start.
    EXPECT_NEAR(hit.distance, 6.1f, 1e-3f);

    // Up and over: the capsule's caps reach 0.9 m above and below its centre, the walls 2 m.
    EXPECT_FALSE(physics->sweepCapsule({-2, 2.95f, 0}, {20, 2.95f, 0}, 0.4f, 0.5f, hit, pastSelf));
    // From 2.85 the lower cap reaches down to 1.95, just under the wall's top at 2; from 2.95 it
    // stops at 2.05 and passes over.
    EXPECT_TRUE(physics->sweepCapsule({-2, 2.85f, 0}, {20, 2.85f, 0}, 0.4f, 0.5f, hit, pastSelf));
    // The sphere's front ends at 3.9 + 0.5 = 4.4, 0.1 m before A.
    EXPECT_FALSE(physics->sweepSphere({-2, 0, 0}, {3.9f, 0, 0}, 0.5f, hit, pastSelf)) << "short of the wall";
    ASSERT_TRUE(physics->sweepSphere({-2, 0, 0}, {20, 0, 0}, 0.5f, hit));
    EXPECT_EQ(nameOf(hit.collider), "Self");
}

TEST_F(Queries, OverlapsListTheCollidersInSceneOrder) {
    std::vector<Collider*> found;
    physics->overlapSphere({5, 0, 0}, 0.6f, found);
    EXPECT_THAT(names(found), ElementsAre("A"));
    // This sphere lies wholly inside Zone. The empty result also shows that `found` is replaced,
    // because it still held A from the query before.
    physics->overlapSphere({2, 0, 0}, 0.1f, found);
    EXPECT_THAT(names(found), IsEmpty());
    physics->overlapSphere({2, 0, 0}, 0.1f, found, {~0u, true, nullptr});
    EXPECT_THAT(names(found), ElementsAre("Zone"));
    // The sizes are half extents: 6.5 ± 2 covers 4.5 to 8.5, which takes in A (4.5 to 5.5) and B
    // (7.5 to 8.5).
    physics->overlapBox({6.5f, 0, 0}, {2, 0.2f, 0.2f}, Quat(1, 0, 0, 0), found);
    EXPECT_THAT(names(found), ElementsAre("A", "B"));
    // The same box stood along z, turned a quarter about y: along x again.
    physics->overlapBox({6.5f, 0, 0}, {0.2f, 0.2f, 2}, glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)),
                        found);
    EXPECT_THAT(names(found), ElementsAre("A", "B"));
    physics->overlapBox({6.5f, 0, 0}, {0.2f, 0.2f, 2}, Quat(1, 0, 0, 0), found);
    EXPECT_THAT(names(found), IsEmpty()) << "unturned it fits between the walls";
    // The sphere spans x from -4 to 6. Self is ignored and Zone is a trigger, so A alone is left;
    // B starts at 7.5.
    physics->overlapSphere({1, 0, 0}, 5, found, {~0u, false, self});
    EXPECT_THAT(names(found), ElementsAre("A"));
}

TEST_F(Queries, SeeCollidersWhereTheLastStepLeftThem) {
    // Moving the transform does not touch the physics side until the next step. The first ray
    // still meets A at its old place; after a frame A is at 30, beyond the ray's 20 m, and B is
    // the nearest.
    world->findPath("A")->transform().setPosition({30, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, 20, hit, {~0u, false, self}));
    EXPECT_EQ(nameOf(hit.collider), "A") << "not synced yet";
    world->frame();
    ASSERT_TRUE(physics->raycast({0, 0, 0}, {1, 0, 0}, 20, hit, {~0u, false, self}));
    EXPECT_EQ(nameOf(hit.collider), "B");
}

TEST_F(Queries, ScriptsExpectRaysOverlapsAndVelocities) {
    struct Case {
        const char* line;
        bool holds;
    };
    // Rays from 1.4 start between Self's far side (1.3) and Zone's near face (1.5), so A is 4.5 -
    // 1.4 = 3.1 away. A ray that hits nothing fails `raydistance` even when 0 is expected. The
    // sphere of radius 2 at 6.5 counts two colliders, A and B.
    const Case cases[] = {
        {"expect raycast 0 0 0 1 0 0 20 Self", true},
        {"expect raycast 0 0 0 1 0 0 20 A", false},
        {"expect raycast 1.4 0 0 1 0 0 20 Zone triggers", true},
        {"expect raycast 1.4 0 0 1 0 0 20 A", true},
        {"expect raycast 0 0 0 -1 0 0 20 none", true},
        {"expect raycast 0 0 0 1 0 0 20 none", false},
        {"expect raydistance 1.4 0 0 1 0 0 20 3.1", true},
        {"expect raydistance 1.4 0 0 1 0 0 20 3.5", false},
        {"expect raydistance 0 0 0 -1 0 0 20 0", false},
        {"expect overlap 6.5 0 0 2 2", true},
        {"expect overlap 2 0 0 0.2 0", true},
        {"expect overlap 2 0 0 0.2 1 triggers", true},
        {"expect velocity Self 0 0 0", true},
        {"expect velocity Self 1 0 0", false},
        {"expect angularvelocity Self 0 0 0", true},
        {"expect asleep Self false", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScriptRun run = runCapturing(*world, std::string(c.line) + "\n");
        // An expectation that does not hold counts as failed but is no script error, so the two
        // are checked apart.
        EXPECT_FALSE(run.result.error) << run.output;
        EXPECT_EQ(run.result.passed, c.holds ? 1 : 0) << run.output;
        EXPECT_EQ(run.result.failed, c.holds ? 0 : 1) << run.output;
    }
    // A misspelt last word has to stop the script with an error; ignored, it would quietly run the
    // ray without triggers.
    ScriptRun misuse = runCapturing(*world, "expect raycast 0 0 0 1 0 0 20 A trig\n");
    EXPECT_TRUE(misuse.result.error);
    EXPECT_THAT(misuse.output, testing::HasSubstr("expected 'triggers' or nothing, found 'trig'"));
}

TEST(PhysicsScript, ImpulsesAndVelocitiesOfASimulatedBody) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Puck", "components": [ { "type": "SphereCollider", "fields": {} },
          { "type": "RigidBody", "fields": { "mass": 2, "useGravity": false } } ] } ] })");
    w->frame();
    // The impulse of 4 on a mass of 2 gives 2 m/s, and one step of 0.02 s carries the puck 0.04 m.
    // The script stays on that single step, so both expected values are exact products.
    ScriptRun run = runCapturing(*w,
                                 "impulse Puck 4 0 0\nframes 1\nexpect velocity Puck 2 0 0 0.001\n"
                                 "expect position Puck 0.04 0 0 0.001\n");
    EXPECT_TRUE(run.result.ok()) << run.output;
    EXPECT_EQ(run.result.passed, 2) << run.output;
}

}  // namespace
}  // namespace croc::test
