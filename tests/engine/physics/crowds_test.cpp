// Many colliders switched at once, and still pairs that keep their last answer:
// every pair ends and is found again exactly once, queries see a crowd made live
// before its first step, and a still pair is tested again when a flag changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// More than the engine hands Bullet one by one, so a burst takes the batched way.
constexpr int crowd = 40;

struct Crowd {
    std::unique_ptr<World> world = physicsWorld(R"({ "objects": [] })");
    // Zones 1 m apart, none touching another; visitor i stands in zone i only and
    // overlaps visitors i - 1 and i + 1.
    std::vector<SceneObject*> visitors;

    explicit Crowd(bool withVisitors = true) {
        for (int i = 0; i < crowd; ++i) {
            SceneObject& zone = world->createObject("Zone" + std::to_string(i));
            zone.transform().setLocalPosition({static_cast<float>(i), 0, 5});
            auto& sphere = zone.addComponent<SphereCollider>();
            sphere.isTrigger = true;
            sphere.radius = 0.45f;
            zone.addComponent<ContactLog>().label = "zone" + std::to_string(i);
        }
        for (int i = 0; i < crowd && withVisitors; ++i)
            visitors.push_back(&makeVisitor(i));
    }
    SceneObject& makeVisitor(int i) {
        SceneObject& v = world->createObject("Visitor" + std::to_string(i));
        v.transform().setLocalPosition({static_cast<float>(i), 0, 5.6f});
        auto& sphere = v.addComponent<SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.55f;
        return v;
    }
    // What the zones heard: "zone<i> <event> Visitor<i>" for every i in `which`, in that order.
    static std::vector<std::string> expected(const std::string& event, const std::vector<int>& which) {
        std::vector<std::string> out;
        for (int i : which)
            out.push_back("zone" + std::to_string(i) + " " + event + " Visitor" + std::to_string(i));
        return out;
    }
    static std::vector<int> every(int step, int first = 0) {
        std::vector<int> out;
        for (int i = first; i < crowd; i += step)
            out.push_back(i);
        return out;
    }
};

TEST(Crowds, ACrowdSwitchedOffAndOnAtOnceEndsAndFindsEveryPairOnce) {
    Crowd c;
    EXPECT_THAT(stepContacts(*c.world), ElementsAreArray(Crowd::expected("enter", Crowd::every(1))));
    PhysicsSystem& physics = *c.world->system<PhysicsSystem>();
    const std::size_t pairs = physics.contactCount();
    EXPECT_EQ(pairs, static_cast<std::size_t>(2 * crowd - 1))
        << "each visitor with its zone and next visitor";

    for (SceneObject* v : c.visitors)
        v->setActive(false);
    EXPECT_EQ(physics.contactCount(), 0u);
    EXPECT_THAT(stepContacts(*c.world), ElementsAreArray(Crowd::expected("leave", Crowd::every(1))));

    for (SceneObject* v : c.visitors)
        v->setActive(true);
    EXPECT_THAT(stepContacts(*c.world), ElementsAreArray(Crowd::expected("enter", Crowd::every(1))));
    EXPECT_EQ(physics.contactCount(), pairs);
}

TEST(Crowds, SwitchingOffEverySecondColliderLeavesTheOthersPairsStanding) {
    Crowd c;
    c.world->frame();
    for (int i : Crowd::every(2))
        c.visitors[static_cast<std::size_t>(i)]->setActive(false);
    const std::vector<std::string> events = stepContacts(*c.world);
    std::vector<std::string> expected = Crowd::expected("leave", Crowd::every(2));
    for (const std::string& stay : Crowd::expected("stay", Crowd::every(2, 1)))
        expected.push_back(stay);
    std::vector<std::string> sorted = events;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_THAT(sorted, ElementsAreArray(expected));
    EXPECT_EQ(c.world->system<PhysicsSystem>()->contactCount(), static_cast<std::size_t>(crowd / 2));
}

TEST(Crowds, CollidersMadeLiveThisFrameAreSeenByQueriesBeforeTheirFirstStep) {
    Crowd c;
    c.world->frame();
    std::vector<SceneObject*> late;
    for (int i = 0; i < crowd; ++i) {
        SceneObject& o = c.world->createObject("Late" + std::to_string(i));
        o.transform().setLocalPosition({static_cast<float>(i), 10, 0});
        o.addComponent<BoxCollider>();
        late.push_back(&o);
    }
    PhysicsSystem& physics = *c.world->system<PhysicsSystem>();
    RaycastHit hit;
    ASSERT_TRUE(physics.raycast({7, 20, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(&hit.collider->object(), late[7]);
    EXPECT_FLOAT_EQ(hit.distance, 9.5f);
    // Made live and switched off again before any step or query: it never reaches Bullet's world.
    SceneObject& brief = c.world->createObject("Brief");
    brief.transform().setLocalPosition({50, 10, 0});
    brief.addComponent<BoxCollider>();
    brief.setActive(false);
    c.world->frame();
    EXPECT_FALSE(physics.raycast({50, 20, 0}, {0, -1, 0}, 20, hit));
    EXPECT_TRUE(physics.raycast({3, 20, 0}, {0, -1, 0}, 20, hit));
    EXPECT_EQ(physics.colliderCount(), static_cast<std::size_t>(3 * crowd));
}

// Colliders made after others left take their places in the engine (and what those kept):
// boxes where spheres were, solid ones where triggers were, some on a mask that meets
// nothing. They report, and answer rays, exactly as in a world that never had the others.
TEST(Crowds, CollidersInTheVisitorsFreedPlacesActAsIfNew) {
    auto newcomers = [](World& w) {
        for (int i = 0; i < crowd; ++i) {
            SceneObject& o = w.createObject("New" + std::to_string(i));
            o.transform().setLocalPosition({static_cast<float>(i), 0, 4.3f});
            auto& box = o.addComponent<BoxCollider>();
            box.isTrigger = i % 3 != 0;
            box.size = Vec3(i % 2 == 0 ? 0.6f : 0.4f);  // reaches zone i only when 0.6 m
            if (i % 5 == 0) box.mask.bits = 0;
        }
    };
    auto report = [&](World& w) {
        newcomers(w);
        std::vector<std::string> out = stepContacts(w);
        PhysicsSystem& physics = *w.system<PhysicsSystem>();
        out.push_back("pairs " + std::to_string(physics.contactCount()));
        for (int i = 0; i < 4; ++i) {
            RaycastHit hit;
            const bool hitSomething = physics.raycast({static_cast<float>(i), 0, 0}, {0, 0, 1}, 10, hit);
            out.push_back(hitSomething ? hit.collider->object().name() + " " + std::to_string(hit.distance)
                                       : "miss");
        }
        return out;
    };

    Crowd used;
    used.world->frame();
    for (int i = 0; i < crowd; ++i) {  // destroyed ones leave at the next step, switched off ones at once
        SceneObject& v = *used.visitors[static_cast<std::size_t>(i)];
        if (i % 2 == 0) {
            used.world->destroy(v);
        } else {
            v.setActive(false);
        }
    }
    used.world->frames(2);
    Crowd fresh(false);
    fresh.world->frame();
    const std::vector<std::string> expected = report(*fresh.world);
    EXPECT_THAT(expected, ::testing::Contains("zone2 enter New2"));
    EXPECT_THAT(expected, ::testing::Not(::testing::Contains("zone1 enter New1")));
    EXPECT_THAT(report(*used.world), ElementsAreArray(expected));
}

// Two trigger spheres of radius 0.5 that never move, B 0.5 m from A: each change
// below must be seen at the next step, although neither moved since the pair's
// last exact test.
TEST(Crowds, AStillPairIsTestedAgainWhenWhatDecidesItChanges) {
    using Change = std::function<void(SceneObject&, SphereCollider&, SphereCollider&)>;
    // Bounds that overlap while the spheres stay apart: the pair is tested and found apart.
    auto apart = [](SceneObject& b, SphereCollider& ca, SphereCollider& cb) {
        b.transform().setLocalPosition({0.5f, 0.5f, 0});
        ca.radius = cb.radius = 0.3f;
    };
    auto none = [](SceneObject&, SphereCollider&, SphereCollider&) {};
    struct Case {
        const char* name;
        Change before;  // applied, then a few steps run
        Change change;
        std::vector<std::string> events;  // at the step after the change
    };
    const std::vector<Case> cases = {
        {"masks come to meet",
         [](SceneObject&, SphereCollider& a, SphereCollider&) { a.mask = 0; },
         [](SceneObject&, SphereCollider& a, SphereCollider&) { a.mask = ~0u; },
         {"a enter B", "b enter A"}},
        {"a layer comes into the other's mask",
         [](SceneObject&, SphereCollider& a, SphereCollider& b) {
             a.layer = 3;
             b.mask = ~(1u << 3);
         },
         [](SceneObject&, SphereCollider& a, SphereCollider&) { a.layer = 0; },
         {"a enter B", "b enter A"}},
        {"two solids, one becomes a trigger",
         [](SceneObject&, SphereCollider& a, SphereCollider& b) { a.isTrigger = b.isTrigger = false; },
         [](SceneObject&, SphereCollider& a, SphereCollider&) { a.isTrigger = true; },
         {"a enter B", "b enter A"}},
        {"both become solid while touching",
         none,
         [](SceneObject&, SphereCollider& a, SphereCollider& b) { a.isTrigger = b.isTrigger = false; },
         {"a leave B", "b leave A"}},
        {"a radius grows to reach",
         apart,
         [](SceneObject&, SphereCollider& a, SphereCollider&) { a.radius = 0.5f; },
         {"a enter B", "b enter A"}},
        {"a centre shifts to reach",
         apart,
         [](SceneObject&, SphereCollider& a, SphereCollider&) {
             a.center = {0.2f, 0.2f, 0};
         },
         {"a enter B", "b enter A"}},
        {"apart, nothing changes", apart, none, {}},
        {"touching, nothing changes", none, none, {"a stay B", "b stay A"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto world = physicsWorld(R"({ "objects": [] })");
        SphereCollider* colliders[2];
        SceneObject* objects[2];
        for (int i = 0; i < 2; ++i) {
            SceneObject& o = world->createObject(i == 0 ? "A" : "B");
            o.transform().setLocalPosition({0.5f * static_cast<float>(i), 0, 0});
            colliders[i] = &o.addComponent<SphereCollider>();
            colliders[i]->isTrigger = true;
            o.addComponent<ContactLog>().label = i == 0 ? "a" : "b";
            objects[i] = &o;
        }
        k.before(*objects[1], *colliders[0], *colliders[1]);
        world->frames(3);
        k.change(*objects[1], *colliders[0], *colliders[1]);
        EXPECT_THAT(stepContacts(*world), ElementsAreArray(k.events));
    }
}

TEST(Crowds, AStillSolidPairReportsCollisionEnterWhenARigidBodyArrives) {
    auto world = physicsWorld(R"({ "objects": [
      { "name": "A", "components": [
          { "type": "BoxCollider" }, { "type": "ContactLog", "fields": { "label": "a" } } ] },
      { "name": "B", "position": [0.5, 0, 0], "components": [
          { "type": "BoxCollider" }, { "type": "ContactLog", "fields": { "label": "b" } } ] }
    ]})");
    world->frames(3);
    EXPECT_THAT(stepContacts(*world), IsEmpty()) << "two solids without a rigid body report nothing";
    object(*world, "B").addComponent<RigidBody>().isKinematic = true;
    EXPECT_THAT(stepContacts(*world), ElementsAre("a collide B", "b collide A"));
}

}  // namespace
}  // namespace croc::test
