// Simulated rigid bodies: falling and resting, walls at speed, pushing,
// triggers, constraints, the game's own writes, layers, determinism.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>

#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtx/string_cast.hpp>

#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A floor whose top is at y = 0, and whatever else the test puts in.
std::string withGround(const std::string& objects, const std::string& groundFields = "{}") {
    // The 1 m high box centred at y = -0.5 puts the top at y = 0, reaching 20 m out from the
    // origin along x and z. groundFields go to a second, disabled collider, so they never shape
    // the floor itself. objects must be bare JSON objects separated by commas, with no comma
    // before the first or after the last, because the comma after Ground is added here, and only
    // when objects is not empty.
    return R"({ "objects": [
      { "name": "Ground", "position": [0, -0.5, 0], "components": [
          { "type": "BoxCollider", "fields": { "size": [40, 1, 40] } },
          { "type": "BoxCollider", "enabled": false, "fields": )" +
           groundFields + R"( },
          { "type": "ContactLog", "fields": { "label": "ground" } } ] })" +
           (objects.empty() ? "" : ",\n" + objects) + "] }";
}

// A 1 m box with a simulated body of the given fields (mass 1 unless they say).
std::string box(const std::string& name, Vec3 at, const std::string& bodyFields,
                const std::string& colliderFields = "{}") {
    // The name is also the ContactLog label, so a box named Box logs "Box collide Ground", while
    // the ground's own log uses the lower-case label "ground". Both field strings are pasted in as
    // raw JSON and must be complete objects in braces.
    return R"({ "name": ")" + name + R"(", "position": [)" + std::to_string(at.x) + "," +
           std::to_string(at.y) + "," + std::to_string(at.z) + R"(], "components": [
          { "type": "BoxCollider", "fields": )" +
           colliderFields + R"( },
          { "type": "RigidBody", "fields": )" +
           bodyFields + R"( },
          { "type": "ContactLog", "fields": { "label": ")" +
           name + R"(" } } ] })";
}

// Dereferenced without a check, so the path must name an object that has a RigidBody.
RigidBody& bodyOf(World& w, const char* path) {
    return *object(w, path).getComponent<RigidBody>();
}

// World position, not local: for a child such as Bell/Left it includes the parent's pose.
Vec3 positionOf(World& w, const char* path) {
    return object(w, path).transform().position();
}

// Compares whole strings and returns a number, so a test can tell one report from a repeated one,
// which Contains cannot.
int countOf(const std::vector<std::string>& events, const std::string& event) {
    return static_cast<int>(std::count(events.begin(), events.end(), event));
}

TEST(Dynamics, AFallingBoxComesToRestOnTheGroundAndSleeps) {
    auto w = physicsWorld(withGround(box("Box", {0, 3, 0}, R"({ "mass": 2 })")));
    ASSERT_EQ(w->log().engineCount(), 0u);
    auto& physics = *w->system<PhysicsSystem>();
    // A frame is one step of 0.02 s, so this is half a second. Under gravity near 9.8 m/s² the box
    // drops about 1.2 m, from 3 to about 1.8, and is still well above its resting height of 0.5.
    w->frames(25);
    EXPECT_LT(positionOf(*w, "Box").y, 2.5f) << "it falls";
    EXPECT_LT(bodyOf(*w, "Box").velocity.y, -2.0f) << "its velocity is read back";
    w->frames(200);  // 4.5 s in all
    const Vec3 p = positionOf(*w, "Box");
    EXPECT_NEAR(p.y, 0.5f, 0.02f) << glm::to_string(p);
    EXPECT_NEAR(p.x, 0, 0.01f);
    EXPECT_NEAR(p.z, 0, 0.01f);
    EXPECT_LT(glm::length(bodyOf(*w, "Box").velocity), 0.01f);
    EXPECT_EQ(physics.simulatedCount(), 1u);
    EXPECT_EQ(physics.awakeCount(), 0u) << "a body at rest sleeps";
    // Taken once after both runs, so it holds the landing as well as the long rest. An enter
    // repeated while the box lies there would raise the counts below above 1.
    const std::vector<std::string> all = takeContacts();
    EXPECT_EQ(countOf(all, "Box collide Ground"), 1) << "one collision enter, however long it rests";
    EXPECT_EQ(countOf(all, "ground collide Box"), 1);
}

TEST(Dynamics, BoxesStopAtAThinWallAtSpeedWithContinuousCollision) {
    struct Case {
        float speed;
        bool continuous;
        bool stops;
    };
    // What counts is the travel per 0.02 s step against 1.2 m, the box's length plus the wall's
    // thickness. At 10 m/s it moves 0.2 m, so even without the sweep some step finds it
    // overlapping the wall. At 100 m/s it moves 2 m: the centre goes 0, 2, 4, 6, with the front
    // face at 4.5 before the wall and the back face at 5.5 after it, so no step sees a contact.
    const Case cases[] = {{10, true, true}, {60, true, true}, {10, false, true}, {100, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, continuous " << c.continuous);
        const std::string fields = R"({ "mass": 1, "useGravity": false, "velocity": [)" +
                                   std::to_string(c.speed) + R"(, 0, 0], "continuousCollision": )" +
                                   (c.continuous ? "true" : "false") + " }";
        auto w = physicsWorld(R"({ "objects": [
          { "name": "Wall", "position": [5, 0, 0], "components": [
              { "type": "BoxCollider", "fields": { "size": [0.2, 10, 10] } } ] },
          )" + box("Box", {0, 0, 0}, fields) +
                              "] }");
        // One second, enough for the slowest case: at 10 m/s the box covers the 4.4 m to the wall
        // in 0.44 s.
        w->frames(50);
        const float x = positionOf(*w, "Box").x;
        if (c.stops) {
            // The wall's near face is at 5 - 0.1 = 4.9 and the box reaches 0.5 ahead of its
            // centre, so it should stop at 4.4; 0.05 is allowed for sinking in. The lower bound of
            // 0 below catches a box thrown back past its start.
            EXPECT_LT(x, 4.9f - 0.5f + 0.05f) << "stays on its side of the wall";
            EXPECT_GT(x, 0.0f);
        } else {
            EXPECT_GT(x, 5.1f) << "without the sweep it jumps the wall";
        }
    }
}

TEST(Dynamics, KinematicBodiesAndMovedCollidersPushSimulatedOnes) {
    struct Case {
        const char* name;
        // Starts with its own comma, so that an empty string still leaves valid JSON after the
        // collider. Gravity is off in both body cases, so that only the test's writes move the
        // pusher.
        std::string pusherBody;  // components after the pusher's collider
    };
    const Case cases[] = {
        {"kinematic body",
         R"(, { "type": "RigidBody", "fields": { "isKinematic": true, "useGravity": false } })"},
        {"body without mass", R"(, { "type": "RigidBody", "fields": { "useGravity": false } })"},
        {"collider alone", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pusher's underside is at 0.6 - 0.5 = 0.1, clear of the ground, so it touches nothing
        // but the box. A gap of 1 m lies between their facing sides.
        auto w =
            physicsWorld(withGround(R"({ "name": "Pusher", "position": [-2, 0.6, 0], "components": [
              { "type": "BoxCollider", "fields": { "size": [1, 1, 3] } })" +
                                    c.pusherBody + " ] },\n" + box("Box", {0, 0.5, 0}, R"({ "mass": 1 })")));
        w->frames(100);  // the box settles and sleeps
        Transform& pusher = object(*w, "Pusher").transform();
        for (int i = 0; i < 100; ++i) {  // 2 m/s for 2 s
            // 100 steps of 0.04 m take the pusher from -2 to 2. It meets the sleeping box after
            // about 25 of them and has to wake it.
            pusher.setPosition(pusher.position() + Vec3(0.04f, 0, 0));
            w->frame();
        }
        const float boxX = positionOf(*w, "Box").x;
        EXPECT_GT(boxX, 2.0f) << "pushed along";
        // Two half widths of 0.5 put the centres 1 m apart when the faces touch, so this allows 5
        // cm of overlap.
        EXPECT_GE(boxX - pusher.position().x, 1.0f - 0.05f) << "and never overlapped deeply";
        EXPECT_NEAR(positionOf(*w, "Box").y, 0.5f, 0.05f);
    }
}

TEST(Dynamics, TriggersSeeSimulatedBodiesButNeverPushThem) {
    // The zone fills y = 1.5 to 2.5. The box starts above it with its underside at 3.5 and ends on
    // the ground with its top at 1, below the zone, so one fall gives both an enter and a leave.
    auto w = physicsWorld(withGround(R"({ "name": "Zone", "position": [0, 2, 0], "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 1, 4] } },
          { "type": "ContactLog", "fields": { "label": "zone" } } ] },
        )" + box("Box", {0, 4, 0}, R"({ "mass": 1 })")));
    w->frames(150);
    const std::vector<std::string> all = takeContacts();
    EXPECT_THAT(all, Contains("zone enter Box"));
    EXPECT_THAT(all, Contains("zone leave Box"));
    EXPECT_NEAR(positionOf(*w, "Box").y, 0.5f, 0.02f) << "it fell through the zone to the ground";
    // A trigger that pushed back would shift the box sideways or hold it up; x and y together rule
    // out both.
    EXPECT_NEAR(positionOf(*w, "Box").x, 0, 0.01f);
}

// A box asleep inside a trigger keeps reporting stay, and every way of leaving reports leave.
TEST(Dynamics, ASleepingBodyInATriggerStaysUntilItLeaves) {
    struct Case {
        const char* name;
        // Run once the box is asleep, so each way out must be noticed for a pair in which nothing
        // was moving.
        std::function<void(World&)> leave;
        std::string event;
    };
    const Case cases[] = {
        {"collider disabled",
         [](World& w) { object(w, "Box").getComponent<BoxCollider>()->setEnabled(false); }, "zone leave Box"},
        {"object deactivated", [](World& w) { object(w, "Box").setActive(false); }, "zone leave Box"},
        {"object destroyed", [](World& w) { w.destroy(object(w, "Box")); }, "zone leave gone:Untagged"},
        {"thrown out",
         [](World& w) {
             // 40 m/s on 1 kg, about 0.8 m a step. The box must travel 2 + 0.5 = 2.5 m to clear
             // the zone, so the leave comes some steps later, not at the next one as a switch-off
             // may.
             object(w, "Box").getComponent<RigidBody>()->addImpulse({0, 0, 40});
         },
         "zone leave Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = physicsWorld(withGround(R"({ "name": "Zone", "position": [0, 1, 0], "components": [
              { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 2, 4] } },
              { "type": "ContactLog", "fields": { "label": "zone" } } ] },
            )" + box("Box", {0, 0.5f, 0}, R"({ "mass": 1 })")));
        w->frames(150);
        // The rest of the case depends on this: with the box still awake, the stay events would
        // not show that sleeping pairs go on reporting.
        ASSERT_TRUE(w->system<PhysicsSystem>()->isAsleep(bodyOf(*w, "Box")));
        // The list is exact: the box also rests on the ground, and that solid pair must add
        // nothing.
        EXPECT_THAT(stepContacts(*w), ElementsAre("zone stay Box", "Box stay Zone"));
        c.leave(*w);
        std::vector<std::string> after;
        // Steps until the leave turns up, for at most 25 steps, and keeps everything heard on the
        // way. The enter check below then catches a pair that was dropped and found again before
        // it ended.
        for (int i = 0; i < 25 && countOf(after, c.event) == 0; ++i)
            for (const std::string& e : stepContacts(*w))
                after.push_back(e);
        EXPECT_EQ(countOf(after, c.event), 1) << ::testing::PrintToString(after);
        EXPECT_EQ(countOf(after, "zone enter Box"), 0);
    }
}

TEST(Dynamics, ConstraintsHoldPositionAndRotation) {
    struct Case {
        const char* constraints;
        bool moves;
        bool turns;
    };
    // Over 10 steps, 0.2 s, a free box goes 2 m/s × 0.2 = 0.4 m along x and turns 3 rad/s × 0.2 =
    // 0.6 rad. There is no ground, so no contact can disturb these figures.
    const Case cases[] = {{"None", true, true}, {"FreezePosition", false, true}, {"FreezeAll", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.constraints);
        auto w =
            physicsWorld(R"({ "objects": [ )" +
                         box("Box", {0, 5, 0},
                             std::string(R"({ "mass": 1, "velocity": [2, 0, 0], "angularVelocity": [0, 3, 0],
                                       "constraints": ")") +
                                 c.constraints + R"(" })") +
                         "] }");
        w->frames(10);
        const Vec3 p = positionOf(*w, "Box");
        const float turned = glm::angle(object(*w, "Box").transform().rotation());
        if (c.moves) {
            EXPECT_NEAR(p.x, 0.4f, 0.01f);
            EXPECT_LT(p.y, 5.0f) << "gravity";
        } else {
            // Exact equality on purpose: a frozen position must not drift at all, and the starting
            // velocity of 2 m/s must read back as zero.
            EXPECT_EQ(p, Vec3(0, 5, 0));
            EXPECT_EQ(bodyOf(*w, "Box").velocity, Vec3(0, 0, 0));
        }
        if (c.turns) {
            EXPECT_NEAR(turned, 0.6f, 0.02f);
        } else {
            EXPECT_NEAR(turned, 0, 1e-5f);
        }
    }
}

TEST(Dynamics, TheGameWritesPoseVelocityImpulsesAndForces) {
    auto w = physicsWorld(R"({ "objects": [ )" +
                          box("Box", {0, 0, 0}, R"({ "mass": 2, "useGravity": false })") + "] }");
    RigidBody& body = bodyOf(*w, "Box");
    Transform& t = object(*w, "Box").transform();
    // The first step puts the body into the simulation at its starting place, so the write that
    // follows is a move of a running body. Taken as motion, 10 m in one step would read as 500
    // m/s.
    w->frame();
    t.setPosition({10, 1, 0});  // a teleport: no velocity from it
    w->frame();
    EXPECT_EQ(t.position(), Vec3(10, 1, 0));
    EXPECT_EQ(body.velocity, Vec3(0, 0, 0));

    body.velocity = {0, 0, 3};
    // 10 steps of 0.02 s at 3 m/s give 0.6 m. Gravity is off, so nothing else changes the speed.
    w->frames(10);
    EXPECT_NEAR(t.position().z, 0.6f, 1e-4f);

    body.velocity = {0, 0, 0};
    body.addImpulse({4, 0, 0});  // 2 m/s on 2 kg
    w->frame();
    EXPECT_NEAR(body.velocity.x, 2.0f, 1e-4f);
    w->frame();
    EXPECT_NEAR(body.velocity.x, 2.0f, 1e-4f) << "an impulse acts once";

    body.addForce({0, 100, 0});  // one step of 50 m/s² on 2 kg
    w->frame();
    // 100 N on 2 kg is 50 m/s², and one 0.02 s step of it adds 1 m/s. The 2 m/s along x from the
    // impulse is still there, which is why only y is checked.
    EXPECT_NEAR(body.velocity.y, 50 * 0.02f, 1e-4f);
    w->frame();
    EXPECT_NEAR(body.velocity.y, 50 * 0.02f, 1e-4f) << "a force acts for one step";
}

TEST(Dynamics, LayerMasksDecideWhatABodyLandsOn) {
    struct Case {
        const char* name;
        std::string boxCollider;
        std::string groundCollider;
        // True only when each collider's mask holds the other's layer; one side agreeing is not
        // enough, as the last case shows. A mask may be a list of layers or a number of bits: 32
        // is 1 << 5, the same as [5].
        bool lands;
    };
    // The box falls onto a second ground collider placed at y = 0 to 1 (its own layer and mask).
    const Case cases[] = {
        {"defaults", "{}", "{}", true},
        {"box on layer 3, ground sees all", R"({ "layer": 3 })", "{}", true},
        {"ground does not see layer 3", R"({ "layer": 3 })", R"({ "mask": [0, 1, 2] })", false},
        {"box does not see layer 0", R"({ "mask": [1] })", "{}", false},
        {"both on layer 5, seeing only it", R"({ "layer": 5, "mask": [5] })", R"({ "layer": 5, "mask": 32 })",
         true},
        {"box sees ground's layer, ground not box's", R"({ "layer": 2, "mask": [4] })",
         R"({ "layer": 4, "mask": [4] })", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = physicsWorld(R"({ "objects": [
          { "name": "Ledge", "position": [0, 0.5, 0], "components": [
              { "type": "BoxCollider", "fields": )" +
                              c.groundCollider + R"( },
              { "type": "ContactLog", "fields": { "label": "ledge" } } ] },
          { "name": "Floor", "position": [0, -5.5, 0], "components": [
              { "type": "BoxCollider", "fields": { "size": [10, 1, 10] } } ] },
          )" + box("Box", {0, 3, 0}, R"({ "mass": 1 })", c.boxCollider) +
                              "] }");
        ASSERT_EQ(w->log().engineCount(), 0u);
        w->frames(100);
        const std::vector<std::string> all = takeContacts();
        if (c.lands) {
            // The ledge's top is at y = 1, so a box lying on it has its centre at 1.5. One that
            // passes through ends below 0, whether or not its mask lets the floor at y = -5 stop
            // it.
            EXPECT_NEAR(positionOf(*w, "Box").y, 1.5f, 0.05f);
            EXPECT_THAT(all, Contains("ledge collide Box"));
        } else {
            EXPECT_LT(positionOf(*w, "Box").y, 0.0f);
            EXPECT_THAT(all, ::testing::Not(Contains("ledge collide Box")))
                << "apart by layer: no event either";
        }
    }
}

TEST(Dynamics, ChildCollidersMoveWithTheirBodyAsOneShape) {
    // A dumbbell: two spheres on children of one body; it lands on both and stays level.
    auto w = physicsWorld(withGround(R"({ "name": "Bell", "position": [0, 2, 0], "components": [
          { "type": "RigidBody", "fields": { "mass": 3 } } ], "children": [
          { "name": "Left", "position": [-1, 0, 0], "components": [ { "type": "SphereCollider", "fields": {} } ] },
          { "name": "Right", "position": [1, 0, 0], "components": [ { "type": "SphereCollider", "fields": {} } ] } ] })"));
    w->frames(150);
    // Two colliders but one body: the children's spheres join the parent's RigidBody and are not
    // simulated on their own.
    EXPECT_EQ(w->system<PhysicsSystem>()->simulatedCount(), 1u);
    EXPECT_NEAR(positionOf(*w, "Bell").y, 0.5f, 0.02f);
    // The body's centre could rest at 0.5 with the bell tilted; an end at the same height shows it
    // is level. Right's x near 1 shows that it neither rolled nor turned away.
    EXPECT_NEAR(positionOf(*w, "Bell/Left").y, 0.5f, 0.02f);
    EXPECT_NEAR(positionOf(*w, "Bell/Right").x, 1.0f, 0.02f);
    EXPECT_NE(w->system<PhysicsSystem>()->bulletBody(bodyOf(*w, "Bell")), nullptr);
}

TEST(Dynamics, BodiesComeAndGoWithMassEnabledFlagAndDestruction) {
    auto w = physicsWorld(withGround(box("Box", {0, 3, 0}, R"({ "mass": 1 })")));
    auto& physics = *w->system<PhysicsSystem>();
    RigidBody& body = bodyOf(*w, "Box");
    w->frame();
    EXPECT_EQ(physics.simulatedCount(), 1u);
    EXPECT_NE(physics.bulletBody(body), nullptr);
    body.mass = 0;  // back to the engine's own motion: it falls through the ground
    w->frames(100);
    EXPECT_EQ(physics.simulatedCount(), 0u);
    EXPECT_EQ(physics.bulletBody(body), nullptr);
    EXPECT_LT(positionOf(*w, "Box").y, -1.0f);

    object(*w, "Box").transform().setPosition({0, 3, 0});
    // Clears the speed gained in the long fall, so that the new drop starts from rest.
    body.velocity = {0, 0, 0};
    body.mass = 1;
    // The mass is already 1 again, so the flag alone is what keeps the body out of the simulation
    // here.
    body.setEnabled(false);
    w->frame();
    EXPECT_EQ(physics.simulatedCount(), 0u);
    body.setEnabled(true);
    w->frames(100);
    EXPECT_NEAR(positionOf(*w, "Box").y, 0.5f, 0.02f);
    w->destroy(object(*w, "Box"));
    // Destruction takes effect in a later step, not in the call. From here on body refers to a
    // destroyed component and must not be used.
    w->frames(2);
    EXPECT_EQ(physics.simulatedCount(), 0u);
}

// A pile of boxes knocked over by a fast one: two runs end bit for bit alike.
TEST(Dynamics, RunsAreDeterministic) {
    // Each call builds its own world from the same text, so the two runs share no state.
    auto run = [] {
        std::string objects;
        for (int i = 0; i < 5; ++i)
            objects += box("B" + std::to_string(i), {0, 0.5f + static_cast<float>(i) * 1.01f, 0.1f * i},
                           R"({ "mass": 1 })") +
                       ",\n";
        // Named Ball but built as a box like the rest: 4 kg at 15 m/s against a stack of 1 kg
        // boxes, each shifted 0.1 m in z from the one below. It crosses the 5 m gap in about a
        // third of a second.
        objects += box("Ball", {-6, 2, 0}, R"({ "mass": 4, "velocity": [15, 0, 0] })");
        auto w = physicsWorld(withGround(objects));
        w->frames(200);
        std::vector<float> state;
        for (const char* name : {"B0", "B1", "B2", "B3", "B4", "Ball"}) {
            const Transform& t = object(*w, name).transform();
            for (float v : {t.position().x, t.position().y, t.position().z, t.rotation().x, t.rotation().w})
                state.push_back(v);
        }
        return state;
    };
    const std::vector<float> first = run();
    // Compares the floats with no tolerance, so a difference in the last bit of any sampled value
    // fails.
    EXPECT_EQ(first, run());
    // first[0] is the x of B0, the lowest box. Without this check, two runs in which nothing
    // happened would pass as equal.
    EXPECT_NE(first[0], 0.0f) << "the pile was knocked over";
}

TEST(Dynamics, StepHooksRunAroundEachStep) {
    struct Hook : StepHook {
        std::vector<std::string> calls;
        // Both pointers are dereferenced in afterStep, so they must be set before the hook is
        // added.
        PhysicsSystem* physics = nullptr;
        RigidBody* body = nullptr;
        void beforeStep(float dt) override { calls.push_back("before " + std::to_string(dt)); }
        void afterStep(float) override {
            // Reads Bullet's own body and not RigidBody::velocity, so it shows what the simulation
            // holds at the moment the hook runs.
            calls.push_back("after " + std::to_string(physics->bulletBody(*body)->getLinearVelocity().y()));
        }
    };
    auto w = physicsWorld(R"({ "objects": [ )" + box("Box", {0, 3, 0}, R"({ "mass": 1 })") + "] }");
    Hook hook;
    hook.physics = w->system<PhysicsSystem>();
    hook.body = &bodyOf(*w, "Box");
    hook.physics->addStepHook(&hook);
    w->frames(2);
    // The hook is a local that dies before the world does, so it has to be taken out first. The
    // extra frame afterwards shows that it is no longer called, since the list below allows
    // exactly four calls.
    hook.physics->removeStepHook(&hook);
    w->frame();
    // The speed gained in one step. The constant carries its sign, so g is negative, and the
    // second step must read 2 * g.
    const float g = PhysicsSystem::gravity * 0.02f;
    EXPECT_THAT(hook.calls, ElementsAre("before " + std::to_string(0.02f), "after " + std::to_string(g),
                                        "before " + std::to_string(0.02f), "after " + std::to_string(2 * g)));
}

TEST(Dynamics, BulletObjectsLeadBackToTheirColliders) {
    auto w = physicsWorld(withGround(box("Box", {0, 3, 0}, R"({ "mass": 1 })")));
    auto& physics = *w->system<PhysicsSystem>();
    w->frame();
    btRigidBody* bullet = physics.bulletBody(bodyOf(*w, "Box"));
    ASSERT_NE(bullet, nullptr);
    EXPECT_EQ(physics.colliderOf(bullet), object(*w, "Box").getComponent<BoxCollider>());
    // A Bullet object that the engine did not make must give null, not a wrong collider.
    btCollisionObject stranger;
    EXPECT_EQ(physics.colliderOf(&stranger), nullptr);
    EXPECT_EQ(physics.colliderOf(nullptr), nullptr);
    int grounds = 0;
    // Walks everything in Bullet's world, so a collider entered twice would count 2 and one left
    // out would count 0.
    auto& objects = physics.dynamicsWorld().getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
        grounds += physics.colliderOf(objects[i]) == object(*w, "Ground").getComponent<BoxCollider>() ? 1 : 0;
    EXPECT_EQ(grounds, 1) << "the enabled ground collider stands in the dynamics world";
}

}  // namespace
}  // namespace croc::test
