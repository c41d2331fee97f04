// The broadphase grid: pairs are found and ended exactly as the shapes touch,
// whatever cells the colliders cross, for colliders spanning several cells and
// for big ones kept out of the grid (a ground, a wall), moving or still.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

SceneObject& sphere(World& w, const std::string& name, const Vec3& at, float radius, bool trigger) {
    SceneObject& o = w.createObject(name);
    o.transform().setPosition(at);
    auto& s = o.addComponent<SphereCollider>();
    s.radius = radius;
    s.isTrigger = trigger;
    return o;
}

// A row of still spheres 1 m apart and a sphere walking past them in small steps, over
// many cell boundaries, then in jumps of several cells: at every step the pairs it
// reports are exactly the spheres within reach.
TEST(Broadphase, PairsFollowTheShapesAcrossCellBoundaries) {
    auto w = physicsWorld(R"({ "objects": [] })");
    constexpr float radius = 0.25f;
    for (int k = -6; k <= 6; ++k)
        sphere(*w, "Post" + std::to_string(k), {static_cast<float>(k), 0, 0}, radius, true);
    SceneObject& walker = sphere(*w, "Walker", {-8, 0, 0}, radius, true);
    walker.addComponent<ContactLog>().label = "walker";
    std::set<int> touching;
    auto walkTo = [&](float x) {
        SCOPED_TRACE("walker at x = " + std::to_string(x));
        walker.transform().setPosition({x, 0, 0});
        std::vector<std::string> expected;
        std::set<int> now;
        for (int k = -6; k <= 6; ++k)
            if (std::abs(x - static_cast<float>(k)) < 2 * radius) now.insert(k);
        for (int k : touching)
            if (now.count(k) == 0) expected.push_back("walker leave Post" + std::to_string(k));
        for (int k : now)
            expected.push_back(std::string("walker ") + (touching.count(k) ? "stay" : "enter") + " Post" +
                               std::to_string(k));
        touching = now;
        std::vector<std::string> got = stepContacts(*w);
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    };
    // Never within 3 cm of touching or parting: the answer is the same for any exact test.
    for (int i = 0; i <= 140; ++i)
        walkTo(-7.97f + 0.1f * static_cast<float>(i));
    for (float x : {-4.03f, 3.97f, -0.03f, 6.03f, -5.97f, 100.0f, 1.97f})
        walkTo(x);
}

// A trigger box far bigger than a cell (kept out of the grid) swept over a row of spheres,
// and a sphere running across it: pairs start and end with the big box's own extent.
TEST(Broadphase, ABigColliderFindsWhatItCoversMovingOrStill) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Field", "position": [-100, 0, 0], "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [40, 2, 40] } },
          { "type": "ContactLog", "fields": { "label": "field" } } ] }
    ]})");
    for (int k = 0; k < 3; ++k)
        sphere(*w, "Ball" + std::to_string(k), {static_cast<float>(10 * k), 0, 0}, 0.5f, false);
    SceneObject& field = object(*w, "Field");
    EXPECT_THAT(stepContacts(*w), IsEmpty());
    struct Step {
        float fieldX;
        std::vector<std::string> events;
    };
    // The box reaches x = fieldX +- 20; a ball of radius 0.5 touches once within 20.5.
    const Step steps[] = {
        {-20.2f, {"field enter Ball0"}},
        {-10, {"field stay Ball0", "field enter Ball1"}},
        {1, {"field stay Ball0", "field stay Ball1", "field enter Ball2"}},
        {21, {"field leave Ball0", "field stay Ball1", "field stay Ball2"}},
        {100, {"field leave Ball1", "field leave Ball2"}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("field at x = " + std::to_string(s.fieldX));
        field.transform().setPosition({s.fieldX, 0, 0});
        std::vector<std::string> got = stepContacts(*w);
        std::vector<std::string> expected = s.events;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
    }
    // Still now: a small runner crossing many cells inside it stays, and leaves past its edge.
    SceneObject& runner = sphere(*w, "Runner", {85, 0, 0}, 0.3f, true);
    EXPECT_THAT(stepContacts(*w), ElementsAre("field enter Runner"));
    for (float x : {90.0f, 99.0f, 110.0f, 119.0f}) {
        runner.transform().setPosition({x, 0, 0});
        EXPECT_THAT(stepContacts(*w), ElementsAre("field stay Runner")) << x;
    }
    runner.transform().setPosition({121, 0, 0});
    EXPECT_THAT(stepContacts(*w), ElementsAre("field leave Runner"));
}

// A collider spanning a few cells (in the grid, not big) grows, shrinks and moves across
// cells; its pairs follow its extent.
TEST(Broadphase, AColliderSpanningSeveralCellsIsRefiledAsItGrowsAndMoves) {
    auto w = physicsWorld(R"({ "objects": [
      { "name": "Zone", "position": [0, 0, 0], "components": [
          { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [5, 1, 1] } },
          { "type": "ContactLog", "fields": { "label": "zone" } } ] }
    ]})");
    sphere(*w, "Near", {3.5f, 0, 0}, 0.25f, false);
    sphere(*w, "Far", {-7.5f, 0, 0}, 0.25f, false);
    SceneObject& zone = object(*w, "Zone");
    EXPECT_THAT(stepContacts(*w), IsEmpty());
    zone.transform().setLocalScale({1.6f, 1, 1});  // reaches x = +-4
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone enter Near"));
    zone.transform().setPosition({-4, 0, 0});  // -8 to 0
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone leave Near", "zone enter Far"));
    zone.transform().setLocalScale({1, 1, 1});  // -6.5 to -1.5
    EXPECT_THAT(stepContacts(*w), ElementsAre("zone leave Far"));
}

}  // namespace
}  // namespace croc::test
