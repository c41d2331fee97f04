// A collider's world pose is computed again only when something on its transform's
// chain changed: every kind of change, on the collider's own object or on an
// ancestor, reaches Bullet at the next step, and a settled collider that did not
// move keeps its pairs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// A trigger zone of 2 m at the origin that logs what enters it, and the mover
// (a sphere of 0.5 m) that `place` builds out of it, left to settle for a few steps.
struct Stage {
    std::unique_ptr<World> world = physicsWorld(R"({ "objects": [
      { "name": "Zone", "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [2, 2, 2] } },
          { "type": "ContactLog", "fields": { "label": "zone" } } ] }
    ]})");
    SceneObject& mover = world->createObject("Mover");

    explicit Stage(const std::function<void(World&, SceneObject&)>& place) {
        place(*world, mover);
        mover.addComponent<SphereCollider>().radius = 0.5f;
        world->frames(3);
        takeContacts();
    }
};

SceneObject& parentOf(World& w, SceneObject& child, const char* name, const Vec3& position) {
    SceneObject& parent = w.createObject(name);
    parent.transform().setPosition(position);
    child.setParent(&parent, false);
    return parent;
}

TEST(Poses, EveryChangeOnTheChainMovesTheCollider) {
    using Build = std::function<void(World&, SceneObject&)>;
    struct Case {
        const char* name;
        Build place;
        std::function<void(SceneObject& mover)> change;
    };
    auto at = [](Vec3 p) -> Build { return [=](World&, SceneObject& m) { m.transform().setPosition(p); }; };
    auto underParent = [](Vec3 parentAt) -> Build {
        return [=](World& w, SceneObject& m) { parentOf(w, m, "Parent", parentAt); };
    };
    auto parent = [](SceneObject& m) -> Transform& { return m.parent()->transform(); };
    const Case cases[] = {
        {"setPosition", at({3, 0, 0}),
         [](SceneObject& m) {
             m.transform().setPosition({0.5f, 0, 0});
         }},
        {"setLocalPosition", at({3, 0, 0}),
         [](SceneObject& m) {
             m.transform().setLocalPosition({0.5f, 0, 0});
         }},
        {"translate", at({3, 0, 0}),
         [](SceneObject& m) {
             m.transform().translate({-2.5f, 0, 0});
         }},
        {"setLocalScale", at({2, 0, 0}),
         [](SceneObject& m) {
             m.transform().setLocalScale({3, 3, 3});
         }},
        {"rotateAround", at({0, 0, 3}),
         [](SceneObject& m) {
             m.transform().rotateAround({0, 0, 1.5f}, axis::up, 180);
         }},
        {"only the parent moves", underParent({10, 0, 0}),
         [&](SceneObject& m) {
             parent(m).setPosition({0.5f, 0, 0});
         }},
        {"only the parent grows", underParent({2, 0, 0}),
         [&](SceneObject& m) {
             parent(m).setLocalScale({3, 3, 3});
         }},
        {"only the grandparent turns",
         [](World& w, SceneObject& m) {
             SceneObject& p = parentOf(w, m, "Parent", {0, 0, 0});
             parentOf(w, p, "Grandparent", {0, 0, 2});
             p.transform().setLocalPosition({0, 0, 2});
         },
         [](SceneObject& m) { m.parent()->parent()->transform().rotate(axis::up, 180); }},
        {"only the grandparent's local rotation is set",
         [](World& w, SceneObject& m) {
             SceneObject& p = parentOf(w, m, "Parent", {0, 0, 0});
             parentOf(w, p, "Grandparent", {0, 0, 2});
             p.transform().setLocalPosition({0, 0, 2});
         },
         [](SceneObject& m) {
             m.parent()->parent()->transform().setLocalEulerAngles({0, 180, 0});
         }},
        {"re-parented keeping its local values",
         [](World& w, SceneObject& m) {
             parentOf(w, m, "Far", {10, 0, 0});
             m.transform().setLocalPosition({0.5f, 0, 0});
         },
         [](SceneObject& m) { m.setParent(nullptr, false); }},
        {"its parent re-parented keeping local values",
         [](World& w, SceneObject& m) {
             SceneObject& p = parentOf(w, m, "Parent", {0, 0, 0});
             parentOf(w, p, "Far", {10, 0, 0});
             p.transform().setLocalPosition({0.5f, 0, 0});
         },
         [](SceneObject& m) { m.parent()->setParent(nullptr, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage stage(c.place);
        EXPECT_TRUE(stepContacts(*stage.world).empty()) << "apart before the change";
        c.change(stage.mover);
        EXPECT_THAT(stepContacts(*stage.world), ElementsAre("zone enter Mover"));
    }
}

// Pairs stand while nothing moves, while a collider moves within its pair, and through
// a re-parent that keeps the world pose.
TEST(Poses, SettledAndSlightlyMovedPairsKeepReportingStay) {
    Stage stage([](World&, SceneObject& m) { m.transform().setPosition({0.5f, 0, 0}); });
    const std::vector<std::string> stay{"zone stay Mover"};
    EXPECT_EQ(stepContacts(*stage.world), stay) << "still";
    for (int i = 0; i < 3; ++i) {
        stage.mover.transform().translate({0.01f, 0, 0});
        EXPECT_EQ(stepContacts(*stage.world), stay) << "moved within the pair, step " << i;
    }
    SceneObject& parent = stage.world->createObject("Parent");
    parent.transform().setPosition({5, 0, 0});
    parent.transform().setLocalScale({2, 2, 2});
    stage.mover.setParent(&parent, true);
    EXPECT_EQ(stepContacts(*stage.world), stay) << "re-parented keeping its world pose";
    parent.transform().translate({20, 0, 0});
    EXPECT_THAT(stepContacts(*stage.world), ElementsAre("zone leave Mover")) << "carried off by the parent";
}

// The one walk a collider's sync takes gives the pose position() and rotation() give, to the
// bit, on chains of every depth, turned and scaled anywhere, and tells an unscaled chain.
TEST(Poses, OneWalkGivesTheWorldPoseToTheBit) {
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    for (int trial = 0; trial < 200; ++trial) {
        const int depth = 1 + trial % 7;
        const int scaledAt = trial % 3 == 0 ? trial % depth : -1;  // the link that scales, if any
        std::vector<Transform> chain(static_cast<std::size_t>(depth));
        for (int i = 0; i < depth; ++i) {
            Transform& t = chain[static_cast<std::size_t>(i)];
            if (i > 0) t.setParent(&chain[static_cast<std::size_t>(i - 1)], false);
            t.setLocalPosition({uniform(-50, 50), uniform(-5, 5), uniform(-50, 50)});
            t.setLocalEulerAngles({uniform(0, 360), uniform(0, 360), uniform(0, 360)});
            if (i == scaledAt) t.setLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)});
        }
        const Transform& leaf = chain.back();
        Vec3 position;
        Quat rotation;
        const bool unscaled = leaf.worldPose(position, rotation);
        EXPECT_TRUE(sameBits(position, leaf.position())) << trial;
        EXPECT_TRUE(sameBits(rotation, leaf.rotation())) << trial;
        EXPECT_EQ(unscaled, scaledAt < 0) << trial;
    }
}

}  // namespace
}  // namespace croc::test
