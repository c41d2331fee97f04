// towerkrn on each kind of level: the first camera's placement, the picks from
// the level's stack (the fifth and later only shrink Y and switch cameras),
// the pick and drop zones, the drop per level, and what `croc check` reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/store/settings_store.hpp"
#include "game/construction/towerkrn.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

// The load point at the origin; the pick zone at x = 20, the drop zone at x = -20.
// Every stack block starts shown, the carried and set-down blocks hidden.
std::string craneScene(const char* blvl8 = R"(["S8/0", "S8/1", "S8/2", "S8/3"])",
                       const char* riverTag = "river") {
    // Returns one parent object whose four children are named "0" to "3", giving paths such as
    // S8/0. The text ends in a comma, so a stack may not be the last object in the list.
    auto stack = [](const std::string& name) {
        std::string s = R"({ "name": ")" + name + R"(", "children": [)";
        for (int i = 0; i < 4; ++i)
            s += std::string(i ? "," : "") + R"({ "name": ")" + std::to_string(i) + R"(" })";
        return s + "] },";
    };
    // The load carries both the behaviour and the trigger sphere, so moving it into a zone is what
    // raises the crane's zone events. Order matters in the wired arrays: btns holds pick then
    // drop, blocks1 the carried block and then the places for levels 3, 8 and 13. blvl8 is pasted
    // in as raw JSON, riverTag inside quotes.
    return R"({ "objects": [
    { "name": "PickBtn", "active": false },
    { "name": "DropBtn", "active": false },
    { "name": "Cam1", "active": false, "position": [9, 9, 9] },
    { "name": "Cam2", "active": false },
    { "name": "Y", "scale": [1, 3, 1] },
    )" + stack("S1") +
           stack("S3") + stack("S8") + stack("S13") + stack("S18") + R"(
    { "name": "Carried", "active": false },
    { "name": "Down3", "active": false },
    { "name": "Down8", "active": false },
    { "name": "Down13", "active": false },
    { "name": "Load", "components": [
        { "type": "towerkrn", "fields": {
            "btns": ["PickBtn", "DropBtn"], "blocks": ["S1/0", "S1/1", "S1/2", "S1/3"],
            "blocks1": ["Carried", "Down3", "Down8", "Down13"],
            "camera1": "Cam1", "camera2": "Cam2", "Y": "Y",
            "blvl3": ["S3/0", "S3/1", "S3/2", "S3/3"], "blvl8": )" +
           blvl8 + R"(,
            "blvl13": ["S13/0", "S13/1", "S13/2", "S13/3"], "blvl18": ["S18/0", "S18/1", "S18/2", "S18/3"] } },
        { "type": "SphereCollider", "fields": { "isTrigger": true, "radius": 0.5 } } ] },
    { "name": "PickZone", "tag": "blockpick", "position": [20, 0, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } } ] },
    { "name": "River", "tag": ")" +
           riverTag + R"(", "position": [-20, 0, 0], "components": [
        { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [4, 4, 4] } } ] }
  ]})";
}

// The zones are 4 wide and the load's sphere has radius 0.5, so contact ends 2.5 from a zone's
// centre and home is well clear of both.
const Vec3 home{0, 0, 0};
const Vec3 pickZone{20, 0, 0};
const Vec3 river{-20, 0, 0};

class Crane {
  public:
    // The level number goes into the settings before the world is built, because the crane picks
    // its camera placement when it starts. The first frame runs that start, so a test has a
    // started crane as soon as the constructor returns.
    explicit Crane(int level, const std::string& scene = craneScene()) {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        o.settings = std::make_unique<croc::SettingsStore>();
        o.settings->set(keys::LevelNumber, level);
        world = croc::test::worldWithScene(scene, std::move(o));
        world->frame();
    }

    std::unique_ptr<croc::World> world;

    // Reads the static tw, not this object's own world, so with two Crane objects alive it gives
    // the crane that started last.
    towerkrn& crane() const { return *towerkrn::tw; }
    croc::SceneObject& at(const std::string& path) const { return croc::test::objectAt(*world, path); }
    bool shown(const std::string& path) const { return at(path).activeSelf(); }
    float yScale() const { return at("Y").transform().localScale().y; }
    // Runs the button's operation by name; callOperation returns false when the operation faults.
    // ASSERT_TRUE needs a void function and leaves only this helper on failure, so the calling
    // test runs on.
    void pick() const { ASSERT_TRUE(world->callOperation(crane(), "blockbtn")); }
    void drop() const { ASSERT_TRUE(world->callOperation(crane(), "blockmovebtn")); }
    void go(const Vec3& where) const {
        at("Load").transform().setPosition(where);
        world->frame();
    }
    // Which of a stack's four blocks are still shown, as "1111".
    std::string stack(const std::string& name) const {
        std::string s;
        for (int i = 0; i < 4; ++i)
            s += shown(name + "/" + std::to_string(i)) ? '1' : '0';
        return s;
    }
    // Runs each check registered for towerkrn against the crane and keeps the messages of those
    // that fail. They come in registration order, and the tests index into it.
    std::vector<std::string> problems() const {
        std::vector<std::string> found;
        for (const auto& e : world->registry().find<towerkrn>()->expectations)
            if (auto p = e.check(crane())) found.push_back(*p);
        return found;
    }
};

// Compares plain numbers per axis, with no wrap-around for angles: 355.37 would not match the same
// turn reported as -4.63.
void expectNear(const Vec3& got, const Vec3& want) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3f) << "axis " << i;
}

TEST(TowerkrnCamera, PlacedByTheLevelTableAndActivatedWhereItSays) {
    struct Case {
        int level;
        bool active;
        Vec3 position;
        Vec3 euler;
    };
    // Three outcomes are covered: placed and switched on (3, 8, 13, 18), placed but left off (11,
    // 16), and left as the scene has it, off at 9, 9, 9 with no turn (1, 2, 0, 21).
    const Case cases[] = {
        {3, true, {3.69f, 2.19f, -3.016f}, {21.85f, 355.37f, 0.036f}},
        {8, true, {-3.01f, 1.89f, 3.98f}, {15.5f, 106.4f, 0}},
        {11, false, {-3.23f, 2.14f, -3.48f}, {19.39f, 7.13f, 2.2f}},
        {13, true, {-4.065f, 2.06f, 3.32f}, {16.5f, 92.19f, 0}},
        {16, false, {-3.23f, 2.14f, -3.48f}, {19.39f, 7.13f, 2.2f}},
        {18, true, {-4.065f, 2.06f, 3.32f}, {16.5f, 92.19f, 0}},
        {1, false, {9, 9, 9}, {0, 0, 0}},
        {2, false, {9, 9, 9}, {0, 0, 0}},
        {0, false, {9, 9, 9}, {0, 0, 0}},
        {21, false, {9, 9, 9}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Crane crane(c.level);
        const croc::Transform& cam = crane.at("Cam1").transform();
        EXPECT_EQ(crane.shown("Cam1"), c.active);
        expectNear(cam.localPosition(), c.position);
        expectNear(cam.localEulerAngles(), c.euler);
        EXPECT_EQ(towerkrn::a, 0);
    }
}

// Each level's stack, in pick order; level 18 shares level 13's.
TEST(TowerkrnPick, TakesTheLevelsStackInOrderAndTheFifthPickTakesNothing) {
    const std::pair<int, const char*> cases[] = {{1, "S1"}, {6, "S1"}, {11, "S1"},  {16, "S1"},
                                                 {3, "S3"}, {8, "S8"}, {13, "S13"}, {18, "S13"}};
    for (const auto& [level, stack] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The previous level left the static counter at 6, and the first pick here must bring it
        // to 1, so this also relies on the crane's start setting it back to 0.
        Crane c(level);
        const std::string expected[] = {"0111", "0011", "0001", "0000"};
        for (int i = 0; i < 4; ++i) {
            // Puts back what a pick changes, otherwise the checks below could pass on what the
            // pick before left behind.
            c.at("Cam1").setActive(true);
            c.at("Cam2").setActive(false);
            c.at("PickBtn").setActive(true);
            c.at("Carried").setActive(false);
            c.pick();
            EXPECT_EQ(c.stack(stack), expected[i]);
            EXPECT_TRUE(c.shown("Carried"));
            EXPECT_FALSE(c.shown("PickBtn"));
            EXPECT_FALSE(c.shown("Cam1"));
            EXPECT_TRUE(c.shown("Cam2"));
            // Y starts at 3 and loses 0.7 a pick: 2.3, 1.6, 0.9, 0.2.
            EXPECT_NEAR(c.yScale(), 3 - 0.7f * static_cast<float>(i + 1), 1e-4f);
            EXPECT_EQ(towerkrn::a, i + 1);
        }
        for (const char* other : {"S1", "S3", "S8", "S13", "S18"})
            if (std::string(other) != stack) {
                EXPECT_EQ(c.stack(other), "1111") << other;
            }

        // The fifth and sixth picks: Y goes on shrinking past zero, nothing else but the cameras changes.
        c.at("Carried").setActive(false);
        // Y reaches -0.5 and then -1.2. Carried was hidden just before the loop and must stay
        // hidden, since the stack has nothing left to take.
        for (int i = 5; i <= 6; ++i) {
            c.at("Cam1").setActive(true);
            c.at("PickBtn").setActive(true);
            c.pick();
            EXPECT_FALSE(c.shown("Carried"));
            EXPECT_FALSE(c.shown("PickBtn"));
            EXPECT_FALSE(c.shown("Cam1"));
            EXPECT_TRUE(c.shown("Cam2"));
            EXPECT_NEAR(c.yScale(), 3 - 0.7f * static_cast<float>(i), 1e-4f);
            EXPECT_EQ(towerkrn::a, i);
        }
        // The line is written once per run of the scene, not once per pick: six picks on level 3
        // give one.
        EXPECT_EQ(c.world->log().count("lvl3"), level == 3 ? 1u : 0u);
        EXPECT_EQ(c.world->log().engineCount(), 0u);
    }
}

TEST(TowerkrnPick, ALevelWithoutAStackShrinksYSwitchesCamerasAndCounts) {
    for (int level : {2, 0, 21}) {
        SCOPED_TRACE("level " + std::to_string(level));
        Crane c(level);
        c.at("Cam1").setActive(true);
        c.pick();
        c.pick();
        EXPECT_NEAR(c.yScale(), 1.6f, 1e-4f);
        EXPECT_FALSE(c.shown("Cam1"));
        EXPECT_TRUE(c.shown("Cam2"));
        EXPECT_FALSE(c.shown("Carried"));
        for (const char* stack : {"S1", "S3", "S8", "S13", "S18"})
            EXPECT_EQ(c.stack(stack), "1111") << stack;
        EXPECT_EQ(towerkrn::a, 2);
    }
}

// The counter is static and outlives the scene's objects, so it has to be set back to 0 when the
// new crane starts. Without that, the first pick after a replay would take the third block.
TEST(TowerkrnPick, TheCounterStartsAgainWithTheScene) {
    Crane c(3);
    c.pick();
    c.pick();
    ASSERT_EQ(towerkrn::a, 2);
    c.world->reloadScene();
    c.world->frames(2);  // the load at the end of one frame, the start in the next
    EXPECT_EQ(towerkrn::a, 0);
    c.pick();
    EXPECT_EQ(c.stack("S3"), "0111");
    EXPECT_EQ(c.world->log().count("lvl3"), 2u);
}

TEST(TowerkrnZones, ThePickZoneShowsThePickButtonWhileInside) {
    Crane c(1);
    c.go(pickZone);
    EXPECT_TRUE(c.shown("PickBtn"));
    c.world->frames(3);
    EXPECT_TRUE(c.shown("PickBtn"));
    c.pick();
    EXPECT_FALSE(c.shown("PickBtn"));
    c.go(home);
    c.go(pickZone);
    EXPECT_TRUE(c.shown("PickBtn"));
    c.go(home);
    EXPECT_FALSE(c.shown("PickBtn"));
    EXPECT_FALSE(c.shown("DropBtn"));
}

TEST(TowerkrnZones, TheDropZoneOffersTheDropOnlyWithACarriedBlockAndLeavingAlwaysHidesIt) {
    Crane c(3);
    c.go(river);
    EXPECT_FALSE(c.shown("DropBtn")) << "nothing carried";
    c.at("Carried").setActive(true);
    c.world->frames(3);
    EXPECT_FALSE(c.shown("DropBtn")) << "only entering offers the drop";
    c.go(home);
    c.go(river);
    EXPECT_TRUE(c.shown("DropBtn"));
    // Clears the carried block before leaving, to show that the exit hides the button without
    // looking at what is carried.
    c.at("Carried").setActive(false);
    c.go(home);
    EXPECT_FALSE(c.shown("DropBtn"));
    EXPECT_FALSE(c.shown("PickBtn"));
}

TEST(TowerkrnDrop, SetsTheCarriedBlockDownWhereTheLevelHasAPlace) {
    const std::pair<int, const char*> cases[] = {{3, "Down3"}, {8, "Down8"}, {13, "Down13"}, {18, "Down13"},
                                                 {1, nullptr}, {6, nullptr}, {11, nullptr},  {16, nullptr},
                                                 {2, nullptr}, {0, nullptr}, {21, nullptr}};
    for (const auto& [level, placed] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        Crane c(level);
        c.pick();
        // On levels 2, 0 and 21 the pick shows no carried block, and the load never enters the
        // drop zone here, so both are set by hand to put each level in the same state.
        c.at("Carried").setActive(true);
        c.at("DropBtn").setActive(true);
        c.at("Cam1").setActive(true);
        c.drop();
        for (const char* down : {"Down3", "Down8", "Down13"})
            EXPECT_EQ(c.shown(down), placed != nullptr && std::string(placed) == down) << down;
        EXPECT_EQ(c.shown("Carried"), placed == nullptr);
        EXPECT_EQ(c.shown("DropBtn"), placed == nullptr);
        EXPECT_EQ(towerkrn::a, 1) << "the drop leaves the counter alone";
        EXPECT_TRUE(c.shown("Cam1")) << "and the cameras";
    }
}

TEST(TowerkrnDrop, APickAfterADropOffersTheNextDrop) {
    Crane c(8);
    c.go(river);
    c.go(home);
    c.pick();
    c.go(river);
    ASSERT_TRUE(c.shown("DropBtn"));
    c.drop();
    EXPECT_FALSE(c.shown("Carried"));
    EXPECT_TRUE(c.shown("Down8"));
    c.go(home);
    c.pick();
    // The drop does not move the counter, so this second pick takes block 1.
    EXPECT_EQ(c.stack("S8"), "0011");
    EXPECT_TRUE(c.shown("Carried"));
    c.go(river);
    EXPECT_TRUE(c.shown("DropBtn"));
}

TEST(TowerkrnFaults, AShortStackFaultsOnlyThePickThatReachesPastItsEnd) {
    Crane c(8, craneScene(R"(["S8/0", "S8/1"])"));
    c.pick();
    c.pick();
    EXPECT_EQ(c.world->log().engineCount(), 0u);
    // Index 2 is past the end of a two-entry stack. The operation is called directly because
    // pick() asserts success, while a fault returns false and adds one engine log entry.
    EXPECT_FALSE(c.world->callOperation(c.crane(), "blockbtn"));
    EXPECT_EQ(c.world->log().engineCount(), 1u);
    EXPECT_EQ(c.stack("S8"), "0011");
    // Y has shrunk a third time, 3 - 3 x 0.7 = 0.9, so the shrink comes before the stack is read.
    EXPECT_NEAR(c.yScale(), 3 - 2.1f, 1e-4f);
}

TEST(TowerkrnCheck, NamesAShortStackAMissingZoneAndALowY) {
    EXPECT_TRUE(Crane(1).problems().empty());

    Crane bad(1, craneScene(R"(["S8/0", "S8/1", "S8/2"])", "lake"));
    // Four picks take 4 x 0.7 = 2.8 from Y, so a start at 2.8 would leave it flat at 0; the
    // scene's own 3 ends at 0.2 and passes.
    bad.at("Y").transform().setLocalScale({1, 2.8f, 1});
    const std::vector<std::string> found = bad.problems();
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0], "blvl8 holds 3 entries, a level's four picks need 4");
    EXPECT_NE(found[1].find("Y's local scale y is 2.8"), std::string::npos) << found[1];
    EXPECT_EQ(found[2], "no scene object is tagged \"river\": its button never shows");

    // Building this world moves tw to its crane, so bad's problems had to be read before this
    // line.
    Crane few(1);
    few.crane().btns.resize(1);
    few.crane().blocks1.resize(3);
    const std::vector<std::string> short2 = few.problems();
    ASSERT_EQ(short2.size(), 2u);
    EXPECT_EQ(short2[0], "btns holds 1 entries, the pick and drop buttons need 2");
    EXPECT_EQ(short2[1],
              "blocks1 holds 3 entries, the carried block and the blocks set down on 3, 8, 13/18 need 4");
}

}  // namespace
}  // namespace croc::game::test
