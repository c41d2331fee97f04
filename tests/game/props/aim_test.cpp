// The guide arrows: the first tag of the priority list present wins, smooth
// level turns for aim's first three tags (with their log lines), instant
// facing for the others and for aim2, ties to the first, and the heading kept
// for an objective straight above.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/props/aim.hpp"
#include "tests/game/props/tagged_objects.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;

using Goal = Tagged;

// The arrow (of type `type`) at the origin facing +z, with the objectives given.
std::unique_ptr<croc::World> arrowWith(const char* type, const std::vector<Goal>& goals,
                                       double frameTime = 1.0 / 50) {
    // The text from taggedObjects follows the arrow's closing brace directly, so it has to bring
    // its own leading comma. No frame has run on return, which lets a test set the arrow's
    // rotation first.
    const std::string objects = std::string(R"({ "name": "Arrow", "components": [ { "type": ")") + type +
                                R"(" } ] })" + taggedObjects(goals);
    // At the default 1/50 s a smooth turn covers the whole angle in one frame (50 × 1/50 = 1);
    // tests that must tell smooth from instant pass 1/60.
    croc::WorldOptions o;
    o.frameTime = frameTime;
    return croc::test::worldWithScene(R"({ "objects": [ )" + objects + " ] }", std::move(o));
}

// Degrees run from 0 to 360: y is 90 toward +x, 180 toward -z and 270 toward -x, and looking up 45
// degrees gives x = 315.
Vec3 angles(croc::World& world) {
    return croc::test::objectAt(world, "Arrow").transform().eulerAngles();
}

TEST(Aim, FollowsTheFirstTagPresentInItsOrder) {
    struct Case {
        const char* what;
        std::vector<Goal> goals;
        float heading;
    };
    // Where two tags compete, the loser is listed first, and in the first five cases it is also
    // nearer, so neither scene order nor distance explains the expected heading. In the group, B
    // at distance 1 wins over 9 and 4; in the tie both are 4 away. The last case stays at the
    // starting heading.
    const Case cases[] = {
        {"aim over a nearer EndBox", {{"E", "EndBox", {0, 0, -2}}, {"A", "aim", {7, 0, 0}}}, 90},
        {"aim1 over lvl1", {{"L", "lvl1", {-3, 0, 0}}, {"A1", "aim1", {0, 0, -9}}}, 180},
        {"aim2 over EndBox", {{"E", "EndBox", {-3, 0, 0}}, {"A2", "aim2", {5, 0, 0}}}, 90},
        {"EndBox over lvl1", {{"L", "lvl1", {3, 0, 0}}, {"E", "EndBox", {-8, 0, 0}}}, 270},
        {"lvl1 over 18lvl1", {{"X", "18lvl1", {3, 0, 0}}, {"L", "lvl1", {0, 0, -8}}}, 180},
        {"18lvl2 over 18lvl3", {{"X", "18lvl3", {3, 0, 0}}, {"Y", "18lvl2", {-2, 0, 0}}}, 270},
        {"the nearest of the group",
         {{"A", "aim", {0, 0, -9}}, {"B", "aim", {-1, 0, 0}}, {"C", "aim", {4, 0, 0}}},
         270},
        {"a tie keeps the first", {{"E1", "EndBox", {4, 0, 0}}, {"E2", "EndBox", {0, 0, -4}}}, 90},
        {"a tag of aim2 is nothing to aim", {{"T", "truck", {4, 0, 0}}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = arrowWith("aim", c.goals);
        world->frame();
        EXPECT_NEAR(angles(*world).y, c.heading, 1e-3);
    }
}

TEST(Aim, LogsAim1AndAim2EveryFrameAndEachNearerAimObject) {
    auto world = arrowWith("aim", {{"A1", "aim1", {3, 0, 0}}, {"E", "EndBox", {1, 0, 0}}});
    world->frames(4);
    EXPECT_EQ(world->log().count("aim1"), 4u);

    auto second = arrowWith("aim", {{"A2", "aim2", {3, 0, 0}}});
    second->frames(3);
    EXPECT_EQ(second->log().count("aim2"), 3u);

    // Far first, then Near: both were nearer than everything before them.
    auto third = arrowWith(
        "aim", {{"Far", "aim", {0, 0, 9}}, {"Near", "aim", {2, 0, 0}}, {"Farther", "aim", {0, 0, 20}}});
    // The second frame logs Far again, so the nearest distance starts afresh each frame instead of
    // carrying over Near's 2.
    third->frames(2);
    EXPECT_EQ(third->log().count("Far"), 2u);
    EXPECT_EQ(third->log().count("Near"), 2u);
    EXPECT_EQ(third->log().count("Farther"), 0u);

    auto quiet = arrowWith("aim", {{"E", "EndBox", {3, 0, 0}}});
    quiet->frames(3);
    EXPECT_EQ(quiet->log().entries().size(), 0u);
}

TEST(Aim, SmoothTurnsCloseInOnALevelHeadingAndInstantOnesFaceTheObjectFully) {
    // 60 frames a second: each frame goes 5/6 of the way that is left.
    auto smooth = arrowWith("aim", {{"A", "aim", {5, 5, 5}}}, 1.0 / 60);
    smooth->frame();
    // Height is ignored for the heading, so (5, 5, 5) means 45 degrees. The first frame reaches
    // 37.5; the second covers 5/6 of the remaining 7.5 and reaches 43.75.
    EXPECT_NEAR(angles(*smooth).y, 45 * 5.0f / 6.0f, 1e-2);
    smooth->frame();
    EXPECT_NEAR(angles(*smooth).y, 45 - 45 / 36.0f, 1e-2);
    // After ten frames 45/6^10 degrees are left, less than a millionth.
    smooth->frames(8);
    EXPECT_NEAR(angles(*smooth).y, 45, 1e-2);
    EXPECT_NEAR(angles(*smooth).x, 0, 1e-3) << "no pitch toward a higher objective";
    EXPECT_NEAR(angles(*smooth).z, 0, 1e-3);

    // EndBox is not one of the smooth tags, so one frame is enough even at 1/60 s, and the pitch
    // is applied too.
    auto instant = arrowWith("aim", {{"E", "EndBox", {0, 5, -5}}}, 1.0 / 60);
    instant->frame();
    EXPECT_NEAR(angles(*instant).y, 180, 1e-2);
    EXPECT_NEAR(angles(*instant).x, 315, 1e-2) << "pitched up 45 degrees";
}

TEST(Aim, AnObjectiveStraightAboveKeepsTheSmoothHeading) {
    // With zero offset in x and z there is no level direction to turn to. The 70 degrees set below
    // differ from the default 0, so a reset would show.
    auto world = arrowWith("aim", {{"Up", "aim", {0, 6, 0}}});
    croc::test::objectAt(*world, "Arrow").transform().setEulerAngles({0, 70, 0});
    world->frames(3);
    EXPECT_NEAR(angles(*world).y, 70, 1e-3);
    EXPECT_EQ(world->log().engineCount(), 0u);
}

TEST(Aim, WithNoObjectiveNothingTurns) {
    // The object lies toward +x, so a pull toward it would move the heading from 20 toward 90.
    auto world = arrowWith("aim", {{"Hidden", "Untagged", {5, 0, 0}}});
    croc::test::objectAt(*world, "Arrow").transform().setEulerAngles({0, 20, 0});
    world->frames(3);
    EXPECT_NEAR(angles(*world).y, 20, 1e-3);
}

TEST(Aim2, FacesTruckThenBombThenBombblastAtOnceAndLogsNothing) {
    struct Case {
        const char* what;
        std::vector<Goal> goals;
        Vec3 angles;
    };
    const Case cases[] = {
        {"truck over bomb", {{"B", "bomb", {0, 0, -2}}, {"T", "truck", {6, 0, 0}}}, {0, 90, 0}},
        {"bomb over bombblast", {{"X", "bombblast", {6, 0, 0}}, {"B", "bomb", {-2, 0, 0}}}, {0, 270, 0}},
        {"bombblast, pitched", {{"X", "bombblast", {0, 3, 3}}}, {315, 0, 0}},
        {"a tie keeps the first", {{"T1", "truck", {0, 0, -4}}, {"T2", "truck", {4, 0, 0}}}, {0, 180, 0}},
        {"aim's tags are nothing to aim2", {{"A", "aim", {5, 0, 0}}}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A smooth turn would cover 5/6 of the angle in this frame, 75 of the first case's 90
        // degrees, so the full heading shows an instant one.
        auto world = arrowWith("aim2", c.goals, 1.0 / 60);
        world->frame();
        const Vec3 a = angles(*world);
        EXPECT_NEAR(a.x, c.angles.x, 1e-2);
        EXPECT_NEAR(a.y, c.angles.y, 1e-2);
        EXPECT_NEAR(a.z, c.angles.z, 1e-2);
        EXPECT_EQ(world->log().entries().size(), 0u);
    }
}

TEST(Aim, TheCheckWantsSomeObjectCarryingOneOfItsTags) {
    struct Case {
        const char* type;
        const char* tag;  // of the one object beside the arrow
        std::optional<std::string> problem;
    };
    const std::string aimTags = R"("aim", "aim1", "aim2", "EndBox", "lvl1", "18lvl1", "18lvl2" or "18lvl3")";
    // The accepted tags include the first and last of aim's list and the last of aim2's. The two
    // rejected ones belong to the other component's list, which must not count.
    const Case cases[] = {
        {"aim", "18lvl3", std::nullopt},
        {"aim", "aim", std::nullopt},
        {"aim", "truck", "no scene object is tagged " + aimTags + ": the arrow never turns"},
        {"aim2", "bombblast", std::nullopt},
        {"aim2", "EndBox",
         R"(no scene object is tagged "truck", "bomb" or "bombblast": the arrow never turns)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " beside " + c.tag);
        auto world = arrowWith(c.type, {{"Goal", c.tag, {1, 0, 0}}});
        croc::test::objectAt(*world, "Goal").setActive(false);  // objectives of a later stage count too
        // The type is known here by its name, not at compile time, so the lookup takes the string,
        // and a null result has to stop the test before expectations is read.
        const croc::TypeInfo* type = world->registry().find(c.type);
        ASSERT_NE(type, nullptr);
        ASSERT_EQ(type->expectations.size(), 1u);
        EXPECT_EQ(type->expectations[0].check(*croc::test::objectAt(*world, "Arrow").components().front()),
                  c.problem);
    }
}

}  // namespace
}  // namespace croc::game::test
