// The earthworks behaviours that end a level through the level outcome: the
// road finish, the rubbish zone and the spill zone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/physics/rigid_body.hpp"
#include "engine/scene/type_registry.hpp"
#include "engine/ui/text.hpp"
#include "game/earthworks/road_elements.hpp"
#include "game/earthworks/scndlevelsc.hpp"
#include "game/earthworks/trash_clear_script.hpp"
#include "game/state/keys.hpp"
#include "tests/game/earthworks/site_fixture.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using json = croc::test::scene::Json;
namespace sb = croc::test::scene;

const Vec3 origin{0, 0, 0};

// Builds a trigger box at the origin around the given behaviour. The default size of 6 reaches 3
// from the centre, so bodies parked at x = 40 or -40 are outside.
json zone(const std::string& name, json behaviour, const Vec3& size = {6, 6, 6}) {
    return sb::object(
        name, json::array({std::move(behaviour),
                           sb::component("BoxCollider", {{"isTrigger", true},
                                                         {"size", json::array({size.x, size.y, size.z})}})}));
}

json body(const std::string& name, const std::string& tag, const Vec3& where) {
    return sb::tagged(sb::at(sb::object(name, json::array({sb::component("BoxCollider")})), where), tag);
}

// Runs the checks registered for T against the T found at path, in registration order, which the
// expected lists rely on. path has to name an object that has a T, as the pointer is used without
// a test.
template <class T>
std::vector<std::string> problems(const Site& site, const std::string& path) {
    std::vector<std::string> found;
    for (const auto& e : site.world->registry().find<T>()->expectations)
        if (auto p = e.check(*site.object(path).getComponent<T>())) found.push_back(*p);
    return found;
}

// ---- road_elements ----

Site roadSite(int level) {
    // Everything starts in the state opposite to the finished road, so each change shows: the
    // surface, rocks and finish camera hidden, the marker, drive camera and controls shown.
    json finish = sb::component("road_elements", {{"Road_mat", "Road/Surface"},
                                                  {"cube", "Road/Marker"},
                                                  {"rockani", "Road/Rocks"},
                                                  {"cam", "FinishCam"},
                                                  {"camoof", "DriveCam"},
                                                  {"rcccanvas", "Controls"},
                                                  {"truck", "Truck"},
                                                  {"a", "Outcome"}});
    // The truck drifts at 2 units a second with no gravity, so the test can tell a frozen truck
    // from one that merely stands still.
    json truck =
        sb::at(sb::object("Truck", json::array({sb::component(
                                       "RigidBody", {{"useGravity", false}, {"velocity", {2, 0, 0}}})})),
               {0, 0, 100});
    return makeSite(
        level,
        json::array(
            {zone("Finish", finish),
             sb::object("Road", json::array(),
                        json::array({sb::inactive("Surface"), sb::object("Marker"), sb::inactive("Rocks")})),
             sb::inactive("FinishCam"), sb::object("DriveCam"), sb::object("Controls"), truck,
             body("Load", "lvl4b", {40, 0, 0}), body("Cart", "Player", {-40, 0, 0})}));
}

TEST(RoadFinish, ALvl4bEntryFinishesTheRoadHalfASecondLaterAndWinsFiveSecondsAfter) {
    Site site = roadSite(4);
    site.place("Cart", origin);
    site.seconds(1);
    EXPECT_TRUE(site.active("Road/Marker")) << "another tag does nothing";
    EXPECT_EQ(site.world->log().count("collidinggggggg"), 0u);

    site.place("Load", origin);
    site.world->frame();
    EXPECT_EQ(site.world->log().count("collidinggggggg"), 1u);
    // The entry fell in the frame above. 0.46 s is short of the half-second delay, and 0.46 + 0.06
    // = 0.52 s is past it.
    site.seconds(0.46);
    EXPECT_TRUE(site.active("Road/Marker"));
    site.seconds(0.06);
    EXPECT_FALSE(site.active("Road/Marker"));
    for (const char* shown : {"Road/Surface", "Road/Rocks", "FinishCam"})
        EXPECT_TRUE(site.active(shown)) << shown;
    for (const char* hidden : {"DriveCam", "Controls"})
        EXPECT_FALSE(site.active(hidden)) << hidden;
    auto& truck = *site.object("Truck").getComponent<croc::RigidBody>();
    EXPECT_EQ(truck.constraints, croc::RigidBodyConstraints::FreezePosition);
    const Vec3 held = site.object("Truck").transform().position();
    site.seconds(1);
    EXPECT_EQ(site.object("Truck").transform().position(), held);

    // After this wait 0.46 + 0.06 + 1 + 3.9 = 5.42 s have passed since the entry, and 5.62 s after
    // the next one, on either side of 0.5 + 5 = 5.5 s.
    site.seconds(3.9);
    EXPECT_EQ(site.key("LevelNumber"), 4) << "not won before 5 s";
    site.seconds(0.2);
    EXPECT_EQ(site.key("LevelNumber"), 5) << "the crocodile-free win advances the level";
    EXPECT_EQ(site.key("score"), 100);
    EXPECT_EQ(site.text("Ui/End/Bonus"), "100");
    // The win updates the level and score at once; the end screen comes on later, within the next
    // 4.1 s.
    EXPECT_FALSE(site.endScreenOn());
    site.seconds(4.1);
    EXPECT_TRUE(site.endScreenOn());
    EXPECT_TRUE(site.active("Ui/End/Complete"));
    EXPECT_EQ(site.world->log().engineCount(), 0u);
}

TEST(RoadFinish, ASecondLvl4bEntryChangesNothing) {
    Site site = roadSite(7);
    site.place("Load", origin);
    // The load is back inside about 0.3 s after its first entry, so the second entry falls while
    // the half-second delay is still running. Both entries are logged, yet the 12 s wait, long
    // enough for both to win, brings one win.
    site.seconds(0.2);
    site.place("Load", {40, 0, 0});
    site.seconds(0.1);
    site.place("Load", origin);
    site.seconds(0.2);
    EXPECT_EQ(site.world->log().count("collidinggggggg"), 2u);
    site.seconds(12);
    EXPECT_EQ(site.key("LevelNumber"), 8) << "advanced once";
    EXPECT_EQ(site.key("score"), 100) << "scored once";
    EXPECT_EQ(site.world->log().engineCount(), 0u);
}

TEST(RoadFinish, TheCheckNamesATruckWithoutARigidBodyAndAMissingOutcome) {
    EXPECT_TRUE(problems<road_elements>(roadSite(1), "Finish").empty());
    // truck names Finish, an object that exists but has no RigidBody, a is left unwired, and the
    // scene has no lvl4b body, so each gives one message.
    Site site =
        makeSite(1, json::array({zone("Finish", sb::component("road_elements", {{"truck", "Finish"}}))}));
    EXPECT_EQ(problems<road_elements>(site, "Finish"),
              (std::vector<std::string>{"truck has no RigidBody to freeze",
                                        "a names no script_handler: the finished road never wins",
                                        "no object is tagged \"lvl4b\""}));
}

// ---- trash_clear_script ----

TEST(TrashZone, CountsTheRubbishInsideAndWinsOnceAtTheExitThatEmptiesIt) {
    // The panel starts hidden and the text disabled with "-", so the checks after the start show
    // that the script turns both on and writes the count.
    json panel = sb::inactive("TrashPanel");
    json count = sb::object("Count", json::array({sb::disabled(sb::component("Text", {{"text", "-"}}))}));
    json clear = sb::component("trash_clear_script",
                               {{"win2", "Outcome"}, {"trashpanel", "TrashPanel"}, {"trash", "Count"}});
    // The zone reaches 5 from the centre: Trash1, Trash2 and Loader start inside, Trash3 outside.
    // Loader has another tag, so the first count is 2.
    Site site =
        makeSite(3, json::array({zone("Zone", clear, {10, 10, 10}), body("Trash1", "trash", {1, 0, 0}),
                                 body("Trash2", "trash", {-1, 0, 0}), body("Trash3", "trash", {60, 0, 0}),
                                 body("Loader", "Player", {2, 0, 0}), panel, count}));
    site.seconds(0.1);
    EXPECT_FALSE(trash_clear_script::win);
    EXPECT_TRUE(site.active("TrashPanel"));
    EXPECT_TRUE(site.object("Count").getComponent<croc::Text>()->enabled());
    EXPECT_EQ(site.text("Count"), "2") << "the rubbish that starts inside is counted";

    struct Move {
        const char* piece;
        Vec3 to;
        const char* shown;
        bool won;
    };
    // From 2 the count runs 1, 2, 1, 1, 0, 1, 0. Rubbish from outside counts when it enters, and
    // the win comes at the first 0. The second 0 must not win again, so level and score stay at 4
    // and 100.
    const Move moves[] = {
        {"Trash1", {60, 0, 10}, "1", false}, {"Trash3", {0, 0, 1}, "2", false},    // out, in
        {"Trash3", {60, 0, 20}, "1", false}, {"Loader", {60, 0, 30}, "1", false},  // another tag leaves
        {"Trash2", {60, 0, 40}, "0", true},  {"Trash2", {0, 0, 0}, "1", true},     // in again after the win
        {"Trash2", {60, 0, 50}, "0", true},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.piece) + " to count " + m.shown);
        site.place(m.piece, m.to);
        site.seconds(0.1);
        EXPECT_EQ(site.text("Count"), m.shown);
        EXPECT_EQ(trash_clear_script::win, m.won);
        EXPECT_EQ(site.key("LevelNumber"), m.won ? 4 : 3) << "won once";
    }
    EXPECT_TRUE(site.world->log().contains("2"));
    EXPECT_EQ(site.key("score"), 100);
    site.seconds(5);
    EXPECT_TRUE(site.endScreenOn());
    EXPECT_EQ(site.world->log().engineCount(), 0u);
}

TEST(TrashZone, TheCheckNamesWhatTheZoneNeeds) {
    Site site = makeSite(1, json::array({zone("Zone", sb::component("trash_clear_script"))}));
    EXPECT_EQ(problems<trash_clear_script>(site, "Zone"),
              (std::vector<std::string>{"win2 names no script_handler: a cleared zone never wins",
                                        "no object is tagged \"trash\""}));
}

// ---- scndlevelsc ----

Site spillSite() {
    return makeSite(2, json::array({zone("Spill", sb::component("scndlevelsc", {{"a", "Outcome"}})),
                                    body("Block", "blocks", {0, 0, 0}), body("Truck", "Player", {0, 1, 0})}));
}

TEST(SpillZone, ABlockLeavingFailsTheLevelFourSecondsLaterEvenIfItFallsBackIn) {
    Site site = spillSite();
    site.seconds(0.5);
    site.place("Truck", {50, 0, 0});
    // Six seconds is longer than the four-second delay, so a failure started by the truck would
    // have shown by now.
    site.seconds(6);
    EXPECT_FALSE(site.world->log().contains("fail")) << "another tag leaving does nothing";

    site.place("Block", {50, 0, 0});
    site.seconds(0.1);
    // Coming back in does not cancel the delay. 0.1 + 3.8 = 3.9 s after the exit is too early for
    // the failure, and 4.1 s is past it.
    site.place("Block", {0, 0, 0});
    site.seconds(3.8);
    EXPECT_FALSE(site.world->log().contains("fail"));
    site.seconds(0.2);
    EXPECT_TRUE(site.world->log().contains("fail"));
    EXPECT_FALSE(site.endScreenOn());
    // A failure brings up the end screen within 5.1 s and, unlike a win, leaves LevelNumber as it
    // was.
    site.seconds(5.1);
    EXPECT_TRUE(site.endScreenOn());
    EXPECT_TRUE(site.active("Ui/End/Failed"));
    EXPECT_EQ(site.key("LevelNumber"), 2);
    EXPECT_EQ(site.world->log().engineCount(), 0u);
}

TEST(SpillZone, EveryExitFailsAgain) {
    Site site = spillSite();
    // The exits are about 1 s apart, the second before the first has failed the level, and each
    // runs its own four-second delay. The final 5 s, on top of the last 0.5 s in the loop, cover
    // the later one.
    for (int i = 0; i < 2; ++i) {
        site.seconds(0.5);
        site.place("Block", {50, 0, 0});
        site.seconds(0.5);
        site.place("Block", {0, 0, 0});
    }
    site.seconds(5);
    EXPECT_EQ(site.world->log().count("fail"), 2u);
}

TEST(SpillZone, TheCheckNamesAMissingOutcomeAndBlocks) {
    EXPECT_TRUE(problems<scndlevelsc>(spillSite(), "Spill").empty());
    Site site = makeSite(1, json::array({zone("Spill", sb::component("scndlevelsc"))}));
    EXPECT_EQ(problems<scndlevelsc>(site, "Spill"),
              (std::vector<std::string>{"a names no script_handler: a spill never fails the level",
                                        "no object is tagged \"blocks\""}));
}

}  // namespace
}  // namespace croc::game::test
