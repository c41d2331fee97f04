// Rigid bodies: velocity, gravity, the kinematic flag and constraints, on the fixed step.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>
#include <nlohmann/json.hpp>

#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

// One step is 0.02 s; the tests multiply by it to predict motion, so they follow the engine's
// clock if it changes, except where a distance is written out as a number.
constexpr float dt = static_cast<float>(Clock::fixedStep);

// The tolerance bounds the length of the difference, so it covers the three axes together and not
// each one by itself.
void expectNear(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
    EXPECT_LE(glm::length(actual - expected), tol)
        << "actual " << glm::to_string(actual) << ", expected " << glm::to_string(expected);
}

// The `fields` text is pasted into the JSON as it is, so it must be a complete object such as
// "{}". The body starts at y = 10 and has no collider, so nothing but its own settings affects its
// motion.
std::string bodyScene(const std::string& fields, bool enabled = true) {
    return R"({ "objects": [ { "name": "Body", "position": [0, 10, 0], "components": [
        { "type": "RigidBody", "enabled": )" +
           std::string(enabled ? "true" : "false") + R"(, "fields": )" + fields + " } ] } ] }";
}

// Finds the body at the root of the scene only; where it hangs under a parent, the path must name
// the parent too.
RigidBody& bodyOf(World& w) {
    return *w.findPath("Body")->getComponent<RigidBody>();
}

TEST(RigidBody, IntegratesVelocityGravityKinematicAndConstraints) {
    struct Case {
        const char* name;
        std::string fields;
        bool enabled;
        Vec3 position;  // after 10 steps
        Vec3 velocity;
    };
    // Semi-implicit Euler: after n steps v = g n dt, and the fall is g dt² n (n + 1) / 2.
    const float fall = PhysicsSystem::gravity * dt * dt * 55;
    // Ten steps make 0.2 s, so 2 m/s gives 0.4 m and -1 m/s gives -0.2 m. The cases that stay put
    // differ in velocity: a frozen body has it set to zero, while a kinematic or disabled one
    // keeps the value it was given.
    const Case cases[] = {
        {"gravity", "{}", true, {0, 10 + fall, 0}, {0, PhysicsSystem::gravity * dt * 10, 0}},
        {"velocity without gravity",
         R"({ "velocity": [2, 0, -1], "useGravity": false })",
         true,
         {0.4f, 10, -0.2f},
         {2, 0, -1}},
        {"velocity and gravity",
         R"({ "velocity": [1, 0, 0] })",
         true,
         {0.2f, 10 + fall, 0},
         {1, PhysicsSystem::gravity * dt * 10, 0}},
        {"kinematic", R"({ "velocity": [2, 0, 0], "isKinematic": true })", true, {0, 10, 0}, {2, 0, 0}},
        {"freeze position",
         R"({ "velocity": [2, 0, 0], "constraints": "FreezePosition" })",
         true,
         {0, 10, 0},
         {0, 0, 0}},
        {"freeze all",
         R"({ "velocity": [2, 0, 0], "constraints": "FreezeAll" })",
         true,
         {0, 10, 0},
         {0, 0, 0}},
        {"disabled", R"({ "velocity": [2, 0, 0] })", false, {0, 10, 0}, {2, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = physicsWorld(bodyScene(c.fields, c.enabled));
        EXPECT_EQ(w->log().engineCount(), 0u);
        w->frames(10);
        expectNear(w->findPath("Body")->transform().position(), c.position);
        expectNear(bodyOf(*w).velocity, c.velocity);
    }
}

TEST(RigidBody, MovesOnlyOnFixedSteps) {
    WorldOptions options = physicsOptions();
    // The frame is shorter than a step, so time has to build up over frames before a step runs.
    options.frameTime = 1.0 / 60.0;
    // The log is static and outlives each world, so entries of an earlier test would still be in
    // it.
    ContactLog::events.clear();
    auto w =
        worldWithScene(bodyScene(R"({ "velocity": [1, 0, 0], "useGravity": false })"), std::move(options));
    w->frame();  // 1/60 s: no step yet
    EXPECT_EQ(w->system<PhysicsSystem>()->stepCount(), 0u);
    expectNear(w->findPath("Body")->transform().position(), {0, 10, 0});
    w->frames(5);  // 0.1 s in all: five steps of 0.02 s
    EXPECT_EQ(w->system<PhysicsSystem>()->stepCount(), 5u);
    // Five steps of 0.02 s at 1 m/s make 0.1 m; movement by frame time would already have shown
    // after the first frame.
    expectNear(w->findPath("Body")->transform().position(), {0.1f, 10, 0});
}

TEST(RigidBody, ABodyLetGoStartsFromRest) {
    auto w = physicsWorld(bodyScene(R"({ "velocity": [0, 5, 0], "constraints": "FreezeAll" })"));
    w->frames(5);
    expectNear(w->findPath("Body")->transform().position(), {0, 10, 0});
    // Written straight to the field, with no further call: the next step has to pick it up by
    // itself.
    bodyOf(*w).constraints = RigidBodyConstraints::None;
    w->frame();
    // One step of gravity from rest is all that shows. Had the 5 m/s from the scene survived the
    // freeze, the body would have risen by about 0.1 m instead.
    expectNear(bodyOf(*w).velocity, {0, PhysicsSystem::gravity * dt, 0});
    expectNear(w->findPath("Body")->transform().position(), {0, 10 + PhysicsSystem::gravity * dt * dt, 0});
}

TEST(RigidBody, VelocityIsInWorldAxesUnderATurnedParent) {
    auto w = physicsWorld(R"({ "objects": [ { "name": "Parent", "position": [5, 0, 0], "rotation": [0, 90, 0],
        "scale": [2, 2, 2], "children": [ { "name": "Body", "components": [
          { "type": "RigidBody", "fields": { "velocity": [1, 0, 0], "useGravity": false } } ] } ] } ] })");
    w->frames(10);
    // Ten steps at 1 m/s add 0.2 to the parent's x of 5. A velocity read in the parent's axes
    // would move the body along z, and one scaled by the parent would end at 5.4.
    expectNear(w->findPath("Parent/Body")->transform().position(), {5.2f, 0, 0});
}

TEST(RigidBody, ConstraintsReadAndWriteAsText) {
    auto w = physicsWorld(bodyScene(R"({ "constraints": "FreezePosition" })"));
    RigidBody& body = bodyOf(*w);
    EXPECT_EQ(body.constraints, RigidBodyConstraints::FreezePosition);
    // Goes through the type's field table, the way to a field by its name, and not through the
    // member itself.
    const FieldInfo* field = body.type().field("constraints");
    ASSERT_NE(field, nullptr);
    nlohmann::json out;
    body.constraints = RigidBodyConstraints::FreezeAll;
    field->write(field->address(&body), out);
    EXPECT_EQ(out, "FreezeAll");

    auto bad = physicsWorld(bodyScene(R"({ "constraints": "Sideways" })"));
    // An unknown name is reported once, with its JSON path and the names that are allowed; the
    // count is asserted first because entry 0 is read next.
    ASSERT_EQ(bad->log().engineCount(), 1u);
    EXPECT_THAT(bad->log().entries()[0].text,
                ::testing::HasSubstr("/objects/0/components/0/fields/constraints: expected \"None\", "
                                     "\"FreezePosition\" or \"FreezeAll\", found \"Sideways\""));
}

// A fast body through a thin wall still gives one enter and one leave, as long as a step lands inside it.
TEST(RigidBody, AMovingBodyEntersAndLeavesATriggerOnce) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Gate", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [1, 4, 4] } },
          { "type": "ContactLog", "fields": { "label": "gate" } } ] },
      { "name": "Car", "position": [-5, 0, 0], "components": [
          { "type": "RigidBody", "fields": { "velocity": [20, 0, 0], "useGravity": false } },
          { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } },
          { "type": "ContactLog", "fields": { "label": "car" } } ] }
    ]})");
    // The boxes overlap while the car's centre is within 0.5 + 0.5 = 1 m of the gate's. At 0.4 m a
    // step the centre lands on -0.6, -0.2, 0.2 and 0.6, so the pair is certain to be seen. A much
    // faster car could step over that 2 m span.
    w->frames(30);  // 12 m at 0.4 m a step
    std::vector<std::string> events = takeContacts();
    // Both objects log the pair, each naming the other. Counting single lines leaves room for the
    // stay events in between.
    EXPECT_EQ(std::count(events.begin(), events.end(), "gate enter Car"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "gate leave Car"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "car enter Gate"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "car leave Gate"), 1);
    // The order is part of the check: the gate's enter comes before everything else and the car's
    // leave after everything else.
    EXPECT_EQ(events.front(), "gate enter Car");
    EXPECT_EQ(events.back(), "car leave Gate");
    expectNear(w->findPath("Car")->transform().position(), {7, 0, 0});
}

}  // namespace
}  // namespace croc::test
