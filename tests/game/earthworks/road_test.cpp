// The earthworks pieces that need no level outcome: the load bodies that
// darken and the road sections laid by driving over them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/renderer.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/store/settings_store.hpp"
#include "game/earthworks/road.hpp"
#include "game/earthworks/road_materi.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::test::componentAt;
using croc::test::objectAt;
using json = croc::test::scene::Json;
namespace sb = croc::test::scene;

constexpr int stepsPerSecond = 50;

std::unique_ptr<croc::World> worldOf(const std::string& scene) {
    croc::WorldOptions o;
    // Every frame advances the clock by one fixed step, so frame counts convert to time exactly:
    // 50 frames are one second.
    o.frameTime = croc::Clock::fixedStep;
    auto world = croc::test::worldWithScene(scene, std::move(o));
    world->frame();
    return world;
}

// A trigger at the origin carrying `behaviour`, a vehicle tagged "Player" and one tagged "Untagged" away.
json site(json behaviour, json extra = json::array()) {
    // Car and Cart differ in tag and side but have the same collider, so a different reaction to
    // them comes from the tag.
    json objects = json::array({
        sb::object("Spot",
                   json::array({std::move(behaviour),
                                sb::component("BoxCollider", {{"isTrigger", true}, {"size", {4, 4, 4}}})})),
        sb::tagged(sb::at(sb::object("Car", json::array({sb::component("BoxCollider")})), {60, 0, 0}),
                   "Player"),
        sb::at(sb::object("Cart", json::array({sb::component("BoxCollider")})), {-60, 0, 0}),
    });
    // `extra` was taken by value, so its elements can be moved out without touching the caller's
    // data.
    for (auto& o : extra)
        objects.push_back(std::move(o));
    return objects;
}

// Drives `path` into the spot (the entry step) and back out.
void visit(croc::World& world, const std::string& path) {
    // Both frames matter: the first reports the entry, the second the exit that makes another
    // entry possible. One step after the entry has therefore already passed on return, and the
    // waits below count it.
    croc::Transform& t = objectAt(world, path).transform();
    const Vec3 from = t.position();
    t.setPosition({0, 0, 0});
    world.frame();
    t.setPosition(from);
    world.frame();
}

// ---- load bodies ----

struct BodyCase {
    const char* type;
    double delay;
    bool fall;
};
const BodyCase bodies[] = {
    {"road_materi", 1, true}, {"road_materi1", 1, false}, {"road_materi2", 0.5, false}};

std::string bodyScene(const char* type) {
    json fields = {{"black", "black"}, {"white", "white"}, {"body", "Load"}};
    // Only `road_materi` is given this field. The Fall object is in every scene, so the tests can
    // check that the other two types leave it hidden.
    if (std::string(type) == "road_materi") fields["Animation_fall"] = "Fall";
    // Clay fills the first and the third slot on purpose: darkening by material instead of by slot
    // would change both and fail the test.
    json load = sb::object(
        "Load", json::array({sb::component("Renderer", {{"materials", {"clay", "rim", "clay"}}})}));
    json assets = {{"materials",
                    {{"clay", json::object()},
                     {"rim", json::object()},
                     {"black", json::object()},
                     {"white", json::object()}}}};
    return sb::sceneText(site(sb::component(type, fields), json::array({load, sb::inactive("Fall")})),
                         assets);
}

TEST(LoadBodies, APlayerEntryDarkensTheFirstMaterialAfterTheDelayAndLeavesTheRest) {
    for (const BodyCase& c : bodies) {
        SCOPED_TRACE(c.type);
        auto world = worldOf(bodyScene(c.type));
        auto& renderer = componentAt<croc::Renderer>(*world, "Load");
        // This is a copy, not a reference, so it still holds the original materials once the
        // renderer's list has changed.
        const auto before = renderer.sharedMaterials();

        visit(*world, "Car");
        // Checked right after the visit, so Fall must appear with the entry and not wait for the
        // delay.
        EXPECT_EQ(objectAt(*world, "Fall").activeSelf(), c.fall);
        const int wait = static_cast<int>(c.delay * stepsPerSecond);
        // With the step already spent in `visit`, a delay of 1 s is checked 48 steps after the
        // entry, at 0.96 s, and again at 51 steps, 1.02 s. For 0.5 s the two points are 0.46 s and
        // 0.52 s.
        world->frames(wait - 3);
        EXPECT_EQ(renderer.sharedMaterials()[0]->name, "clay") << "not yet";
        world->frames(3);
        const auto& after = renderer.sharedMaterials();
        ASSERT_EQ(after.size(), 3u);
        EXPECT_EQ(after[0]->name, "black");
        EXPECT_EQ(after[1], before[1]) << "the other materials are the very same";
        EXPECT_EQ(after[2], before[2]);

        visit(*world, "Car");  // a second entry darkens again: the same body
        world->frames(2 * stepsPerSecond);
        EXPECT_EQ(renderer.sharedMaterials()[0]->name, "black");
        EXPECT_EQ(renderer.sharedMaterials()[1], before[1]);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

TEST(LoadBodies, AnotherTagChangesNothing) {
    for (const BodyCase& c : bodies) {
        SCOPED_TRACE(c.type);
        auto world = worldOf(bodyScene(c.type));
        visit(*world, "Cart");
        // Two seconds outlast the longest delay of 1 s, so a darkening that was merely late would
        // be caught too.
        world->frames(2 * stepsPerSecond);
        EXPECT_EQ(componentAt<croc::Renderer>(*world, "Load").sharedMaterials()[0]->name, "clay");
        EXPECT_FALSE(objectAt(*world, "Fall").activeSelf());
    }
}

TEST(LoadBodies, TheCheckNamesABodyWithoutMaterialsAndTheDarkeningFaultsAlone) {
    auto world = worldOf(
        sb::sceneText(site(sb::component("road_materi2", {{"body", "Load"}}),
                           json::array({sb::object("Load", json::array({sb::component("Renderer")}))}))));
    const auto& expectations = world->registry().find<road_materi2>()->expectations;
    // Stops the test before the list is indexed if the number of expectations ever changes.
    ASSERT_EQ(expectations.size(), 1u);
    auto& body = componentAt<road_materi2>(*world, "Spot");
    EXPECT_EQ(expectations[0].check(body), "body's Renderer has no material to darken");
    visit(*world, "Car");
    // One second covers the 0.5 s delay. The fault is logged when the darkening finds no first
    // material, and the count of one shows that it is not repeated.
    world->frames(stepsPerSecond);
    EXPECT_EQ(world->log().engineCount(), 1u);

    auto good = worldOf(bodyScene("road_materi"));
    // The properly built scene must pass every registered expectation, so the check does not
    // complain about a valid body.
    for (const auto& e : good->registry().find<road_materi>()->expectations)
        EXPECT_EQ(e.check(componentAt<road_materi>(*good, "Spot")), std::nullopt);
}

// ---- road sections ----

TEST(RoadSections, RoadShowsItsSectionEightTenthsOfASecondAfterAPlayerEntry) {
    auto world = worldOf(sb::sceneText(
        site(sb::component("road", {{"road1", "Section"}}), json::array({sb::inactive("Section")}))));
    visit(*world, "Cart");
    world->frames(stepsPerSecond);
    EXPECT_FALSE(objectAt(*world, "Section").activeSelf()) << "another tag";
    visit(*world, "Car");
    world->frames(36);  // 0.74 s after the entry
    EXPECT_FALSE(objectAt(*world, "Section").activeSelf());
    // With the step inside `visit` this makes 1 + 36 + 3 = 40 steps after the entry, which is 0.8
    // s.
    world->frames(3);
    EXPECT_TRUE(objectAt(*world, "Section").activeSelf());
}

TEST(RoadSections, Road1ShowsItsSectionAtTheEntry) {
    auto world = worldOf(sb::sceneText(
        site(sb::component("road1", {{"road2", "Section"}}), json::array({sb::inactive("Section")}))));
    visit(*world, "Cart");
    EXPECT_FALSE(objectAt(*world, "Section").activeSelf());
    // `visit` is avoided here because its second frame would hide a section that appears one step
    // late. A single frame shows that it comes with the entry itself.
    objectAt(*world, "Car").transform().setPosition({0, 0, 0});
    world->frame();
    EXPECT_TRUE(objectAt(*world, "Section").activeSelf());
}

TEST(RoadSections, RoadnewLogsEachEntryAndFinishesHalfASecondLater) {
    auto world = worldOf(
        sb::sceneText(site(sb::component("roadnew", {{"Road_mat", "Surface"}, {"animationfall", "Fall"}}),
                           json::array({sb::inactive("Surface"), sb::inactive("Fall")}))));
    visit(*world, "Cart");
    // The logged text is matched exactly as the component writes it, so both have to change
    // together.
    EXPECT_EQ(world->log().count("collidinggggggg"), 0u);
    visit(*world, "Car");
    EXPECT_EQ(world->log().count("collidinggggggg"), 1u);
    world->frames(22);  // 0.46 s after the entry
    EXPECT_FALSE(objectAt(*world, "Surface").activeSelf());
    // Two more frames make 1 + 22 + 2 = 25 steps, or 0.5 s, after the entry.
    world->frames(2);
    EXPECT_TRUE(objectAt(*world, "Surface").activeSelf());
    EXPECT_TRUE(objectAt(*world, "Fall").activeSelf());
    // The work is already finished, yet the entry is logged again: the message belongs to each
    // player entry and not to the first alone.
    visit(*world, "Car");
    EXPECT_EQ(world->log().count("collidinggggggg"), 2u);
}

TEST(RoadSections, RoaddownSinksItsObjectFourMetresAtEveryEntry) {
    // Wheat sits under a raised and turned parent, so its world height is 5 + 2 = 7. The two
    // entries take it to 3 and then to -1, while x and z must not drift.
    auto world = worldOf(sb::sceneText(site(
        sb::component("roaddown", {{"wheat", "Field/Wheat"}}),
        json::array(
            {sb::at(sb::object("Field", json::array(), json::array({sb::at(sb::object("Wheat"), {1, 2, 3})})),
                    {10, 5, 0}, {0, 90, 0})}))));
    // Despite its name the lambda returns the whole position, read anew at each call, so the
    // checks can compare all three axes.
    auto y = [&] { return objectAt(*world, "Field/Wheat").transform().position(); };
    const Vec3 start = y();
    visit(*world, "Cart");
    EXPECT_EQ(y(), start);
    visit(*world, "Car");
    EXPECT_NEAR(y().x, start.x, 1e-4);
    EXPECT_NEAR(y().y, start.y - 4, 1e-4);
    EXPECT_NEAR(y().z, start.z, 1e-4);
    visit(*world, "Car");
    EXPECT_NEAR(y().y, start.y - 8, 1e-4) << "lower again on every entry";
}

}  // namespace
}  // namespace croc::game::test
