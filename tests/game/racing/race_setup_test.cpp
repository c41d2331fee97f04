// The race scene's set-up (CarGet): the player's car by BusNumber, the grid of
// each track with its camera booleans and waypoint set, the single rival of
// the one-versus-one levels, the knockout and finish objects by mode, the
// start lines going at 25 s; and the mode picture (LevelInstr).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <array>
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "game/racing/car_get.hpp"
#include "game/racing/level_instr.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::test::componentAt;
using croc::test::objectAt;

// The order fixes the digit positions in the strings that showing() returns, so every expected
// string below depends on it.
const std::array<const char*, 5> playerCars = {"Jafreerson", "Smithcoupe", "Shubert", "Mercedes", "Lassiter"};
const std::array<const char*, 5> rivals = {"JafreersonAI", "SmithcoupeAI", "ShubertAI", "MercedesAI",
                                           "LassiterAI"};

// Every car at the origin facing 0, all shown; the three waypoint sets and
// lines shown, `knockout` hidden.
std::string raceScene() {
    // Both strings grow together, one entry per object. Each entry ends in a comma, which is right
    // for objects because Picture follows it in the scene text.
    std::string objects;
    std::string fields;
    // The name serves as both the object's name and the CarGet field that refers to it. The extra
    // text is pasted in unchanged, so it must bring its own leading comma.
    auto add = [&](const std::string& name, const char* extra = "") {
        objects += fmt::format(R"({{ "name": "{}" {} }},)", name, extra);
        fields += fmt::format(R"("{0}": "{0}",)", name);
    };
    // Cars start at (1, 2, 3) turned by 10 degrees, values found in no grid below, so a car left
    // alone can be told from one that was placed.
    for (const char* car : playerCars)
        add(car, R"(, "position": [1, 2, 3], "rotation": [0, 10, 0])");
    for (const char* car : rivals)
        add(car, R"(, "position": [1, 2, 3], "rotation": [0, 10, 0])");
    for (const char* name : {"WayPoint1", "WayPoint2", "WayPoint3", "StartLine1", "StartLine2", "StartLine3",
                             "EndLine1", "EndLine2", "EndLine3"})
        add(name);
    // Starts hidden, so a test that finds it shown knows the set-up turned it on.
    add("knockout", R"(, "active": false)");
    add("RccCamera", R"(, "components": [ { "type": "Animator" } ])");
    // The field list closes its JSON object, where a trailing comma is not allowed.
    fields.pop_back();
    // Doubled braces come out as single ones; only the two plain {} take arguments. Picture begins
    // with a fourth sprite, so an untouched image differs from all three mode pictures. Both
    // behaviours sit on Setup, which is the name the log and the checker report.
    return fmt::format(R"({{
  "assets": {{ "sprites": {{ "knockp": {{}}, "lapp": {{}}, "timep": {{}}, "scene": {{}} }} }},
  "objects": [
    {}
    {{ "name": "Picture", "components": [ {{ "type": "Image", "fields": {{ "sprite": "scene" }} }} ] }},
    {{ "name": "Setup", "components": [
      {{ "type": "CarGet", "fields": {{ {} }} }},
      {{ "type": "LevelInstr", "fields": {{ "kltimage": "Picture", "knock": "knockp", "lap": "lapp", "time": "timep" }} }} ] }}
  ] }})",
                       objects, fields);
}

// Holds a world that has already run one frame of the race scene, so a test can look at the result
// of the set-up straight away.
class RaceScene {
  public:
    // The three settings go into the store before the world is built, because the set-up reads
    // them during the first frame. Another combination therefore needs a new RaceScene.
    RaceScene(int level, int track, int bus) {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        o.settings = std::make_unique<croc::SettingsStore>();
        o.settings->set(keys::LevelNumber, level);
        o.settings->set(keys::TrackNumber, track);
        o.settings->set(keys::BusNumber, bus);
        world = croc::test::worldWithScene(raceScene(), std::move(o));
        world->frame();
    }

    // Owns everything the helpers look up; a Transform reference from at() is good only while this
    // world lives.
    std::unique_ptr<croc::World> world;

    bool shown(const std::string& path) const { return objectAt(*world, path).activeSelf(); }
    const croc::Transform& at(const std::string& path) const { return objectAt(*world, path).transform(); }
    bool camera(const char* flag) const {
        return componentAt<croc::Animator>(*world, "RccCamera").getBool(flag);
    }
    // Which of five objects are shown, as "10110".
    std::string showing(const std::array<const char*, 5>& names) const {
        // With only Mercedes shown, the player list gives "00010".
        std::string s;
        for (const char* n : names)
            s += shown(n) ? '1' : '0';
        return s;
    }
};

// Compares plain numbers within 0.001 on each axis. Angles are not wrapped, so a heading of 275
// reported as -85 would fail.
void expectNear(const Vec3& got, const Vec3& want, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-3f) << what << " axis " << i;
}

// BusNumber does not follow the array order: 0 picks the fourth model, Mercedes, and 2 picks the
// first, Jafreerson. A number outside 0 to 4 hides nothing, so all five stay shown.
TEST(CarGetPlayerCar, ShowsTheChosenModelAndHidesTheOthers) {
    // Models in the order Jafreerson, Smithcoupe, Shubert, Mercedes, Lassiter.
    const std::pair<int, const char*> cases[] = {{0, "00010"}, {1, "00100"}, {2, "10000"}, {3, "00001"},
                                                 {4, "01000"}, {7, "11111"}, {-1, "11111"}};
    for (const auto& [bus, models] : cases) {
        SCOPED_TRACE(fmt::format("BusNumber {}", bus));
        RaceScene r(1, 1, bus);
        EXPECT_EQ(r.showing(playerCars), models);
    }
}

TEST(CarGetGrid, PutsEveryCarOnTheTracksGridFacingItsHeadingWithItsCameraAndWaypoints) {
    // All five player cars share one place, while each rival has its own, listed in the order of
    // the rivals array.
    struct Case {
        int track;
        float heading;
        Vec3 player;
        // Hides the outer name array only inside the struct: c.rivals are places, plain rivals in
        // the loops are names.
        std::array<Vec3, 5> rivals;
    };
    const Case cases[] = {
        {1,
         275,
         {540, 0.2f, 545},
         {{{520, 0.2f, 546}, {530, 0.2f, 540}, {538, 0.2f, 538}, {520, 0.2f, 542}, {530, 0.2f, 545}}}},
        {2,
         262,
         {480, 0.2f, 740},
         {{{465, 0.2f, 737}, {472, 0.2f, 732}, {480, 0.2f, 735}, {460, 0.2f, 731}, {472, 0.2f, 738}}}},
        {3,
         180,
         {685, 0.5f, 1090},
         {{{685, 0.5f, 1070}, {690, 0.5f, 1080}, {691, 0.5f, 1088}, {690, 0.5f, 1070}, {685, 0.5f, 1080}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("track {}", c.track));
        // The track number doubles as the level. Levels 1 to 3 are not one-versus-one, and
        // BusNumber 0 shows Mercedes.
        RaceScene r(c.track, c.track, 0);
        // The four hidden models are placed too, not just the chosen one.
        for (const char* car : playerCars) {
            expectNear(r.at(car).position(), c.player, car);
            expectNear(r.at(car).localEulerAngles(), {0, c.heading, 0}, car);
        }
        // One index walks names and places together: on track 1, k = 3 is MercedesAI at (520, 0.2,
        // 542).
        for (std::size_t k = 0; k < rivals.size(); ++k) {
            expectNear(r.at(rivals[k]).position(), c.rivals[k], rivals[k]);
            expectNear(r.at(rivals[k]).localEulerAngles(), {0, c.heading, 0}, rivals[k]);
        }
        const char* flags[] = {"R1", "R2", "R3"};
        const char* sets[] = {"WayPoint1", "WayPoint2", "WayPoint3"};
        // Exactly one flag and one waypoint set may be on. For track 2 that is R2 and WayPoint2,
        // at index 1 of the zero-based arrays.
        for (int t = 1; t <= 3; ++t) {
            EXPECT_EQ(r.camera(flags[t - 1]), t == c.track) << flags[t - 1];
            EXPECT_EQ(r.shown(sets[t - 1]), t == c.track) << sets[t - 1];
        }
        // A missing Animator raises this count to 1 in a later test, so zero here means the set-up
        // ran through without such a report.
        EXPECT_EQ(r.world->log().engineCount(), 0u);
    }
}

// The values lie on both sides of the valid range 1 to 3. Positions are checked on the player cars
// and headings on the rivals.
TEST(CarGetGrid, AnyOtherTrackMovesNothingAndSetsNoCameraOrWaypoints) {
    for (int track : {0, 4, -2}) {
        SCOPED_TRACE(fmt::format("track {}", track));
        RaceScene r(1, track, 0);
        for (const char* car : playerCars)
            expectNear(r.at(car).position(), {1, 2, 3}, car);
        for (const char* car : rivals)
            expectNear(r.at(car).localEulerAngles(), {0, 10, 0}, car);
        for (const char* flag : {"R1", "R2", "R3"})
            EXPECT_FALSE(r.camera(flag)) << flag;
        // The sets start shown and are hidden only for a known track, so here all three stay on,
        // unlike the camera flags, which start false.
        for (const char* set : {"WayPoint1", "WayPoint2", "WayPoint3"})
            EXPECT_TRUE(r.shown(set)) << set;
    }
}

// Level 10 keeps LassiterAI, 11 MercedesAI and 12 SmithcoupeAI. Levels 9 and 13 check the edges of
// that range, where no rival is hidden.
TEST(CarGetRivals, OneVersusOneKeepsItsSingleRivalAndOtherLevelsKeepAllFive) {
    // Rivals in the order JafreersonAI, SmithcoupeAI, ShubertAI, MercedesAI, LassiterAI.
    const std::pair<int, const char*> cases[] = {{10, "00001"}, {11, "00010"}, {12, "01000"}, {1, "11111"},
                                                 {5, "11111"},  {9, "11111"},  {0, "11111"},  {13, "11111"}};
    for (const auto& [level, kept] : cases) {
        SCOPED_TRACE(fmt::format("level {}", level));
        RaceScene r(level, 2, 0);
        EXPECT_EQ(r.showing(rivals), kept);
    }
    RaceScene r(11, 2, 0);  // placed first, then the others hidden
    // This is the fourth rival place of track 2: the kept rival stays in its own slot and does not
    // move up to the front.
    expectNear(r.at("MercedesAI").position(), {460, 0.2f, 731}, "MercedesAI");
    RaceScene noTrack(12, 0, 0);  // without a track the hiding still follows the level
    EXPECT_EQ(noTrack.showing(rivals), "01000");
}

// The world is built by hand because RaceScene cannot take an altered scene. Level 11 on track 2
// would normally move cars and hide four rivals, so both effects can be seen to be absent.
TEST(CarGetGrid, ACameraWithoutAnimatorIsLoggedAndStopsTheSetUpThere) {
    croc::WorldOptions o;
    o.settings = std::make_unique<croc::SettingsStore>();
    o.settings->set(keys::TrackNumber, 2);
    o.settings->set(keys::LevelNumber, 11);
    std::string scene = raceScene();
    // Must match the text in raceScene() character for character; otherwise find() gives npos and
    // replace() throws.
    const std::string animator = R"({ "type": "Animator" })";
    scene.replace(scene.find(animator), animator.size(), R"({ "type": "Camera" })");
    auto world = croc::test::worldWithScene(scene, std::move(o));
    world->frame();
    bool logged = false;
    // Both pieces must occur in the same entry, so two unrelated messages cannot satisfy the
    // check.
    for (const croc::LogEntry& e : world->log().entries())
        logged = logged || (e.text.find("CarGet on 'Setup'") != std::string::npos &&
                            e.text.find("RccCamera") != std::string::npos);
    EXPECT_TRUE(logged);
    EXPECT_EQ(world->log().engineCount(), 1u);
    expectNear(objectAt(*world, "Jafreerson").transform().position(), {1, 2, 3}, "no car moved");
    // Level 11 would hide this rival, so the set-up stopped before the rivals step as well as
    // before the grid.
    EXPECT_TRUE(objectAt(*world, "JafreersonAI").activeSelf());
    EXPECT_TRUE(world->log().contains(" level Nu  11")) << "the other behaviours go on";
}

// Levels 4 to 6 show knockout and hide the finish lines, and 7 to 9 hide both. The rest, including
// 0 and 13, keep the finish lines and leave knockout hidden.
TEST(CarGetStart, ShowsKnockoutObjectsAndHidesFinishLinesByModeThenStartLinesAt25s) {
    struct Case {
        int level;
        bool knockout;
        bool finishLines;
    };
    const Case cases[] = {{1, false, true},  {3, false, true},  {4, true, false},  {5, true, false},
                          {6, true, false},  {7, false, false}, {9, false, false}, {10, false, true},
                          {12, false, true}, {0, false, true},  {13, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        RaceScene r(c.level, 2, 0);
        EXPECT_EQ(r.shown("knockout"), c.knockout);
        for (const char* line : {"EndLine1", "EndLine2", "EndLine3"})
            EXPECT_EQ(r.shown(line), c.finishLines) << line;
        // The constructor's frame has already used some time, so it is subtracted to land on 24.9
        // s. The next 0.2 s crosses the 25 s mark.
        r.world->step(24.9 - r.world->clock().time());
        for (const char* line : {"StartLine1", "StartLine2", "StartLine3"})
            EXPECT_TRUE(r.shown(line)) << line << " at 24.9 s";
        r.world->step(0.2);
        for (const char* line : {"StartLine1", "StartLine2", "StartLine3"})
            EXPECT_FALSE(r.shown(line)) << line << " at 25.1 s";
    }
}

// Levels 1 to 3 and 10 to 12 show lap, 4 to 6 knock and 7 to 9 time. Any other level leaves the
// scene's picture in place.
TEST(LevelInstrPicture, ShowsTheModesPictureAndLogsTheLevel) {
    struct Case {
        int level;
        const char* picture;  // the LevelInstr field shown, or nullptr for the scene's own
    };
    const Case cases[] = {{1, "lap"},   {2, "lap"},  {3, "lap"},   {4, "knock"},  {5, "knock"},
                          {6, "knock"}, {7, "time"}, {8, "time"},  {9, "time"},   {10, "lap"},
                          {11, "lap"},  {12, "lap"}, {0, nullptr}, {13, nullptr}, {-3, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("level {}", c.level));
        RaceScene r(c.level, 1, 0);
        const LevelInstr& instr = componentAt<LevelInstr>(*r.world, "Setup");
        ASSERT_TRUE(instr.lap && instr.knock && instr.time);
        // The checks below compare sprite pointers, so two fields sharing one sprite would let a
        // wrong picture pass.
        ASSERT_TRUE(instr.lap != instr.knock && instr.knock != instr.time && instr.lap != instr.time);
        const croc::Sprite* shown = componentAt<croc::Image>(*r.world, "Picture").sprite().get();
        const std::string picture = c.picture == nullptr ? "" : c.picture;
        const croc::Sprite* want = picture == "lap"     ? instr.lap.get()
                                   : picture == "knock" ? instr.knock.get()
                                   : picture == "time"  ? instr.time.get()
                                                        : nullptr;
        // No mode picture is expected, so the image must still hold a sprite that is none of the
        // three.
        if (want == nullptr) {
            EXPECT_NE(shown, nullptr);
            EXPECT_NE(shown, instr.lap.get());
            EXPECT_NE(shown, instr.knock.get());
            EXPECT_NE(shown, instr.time.get());
        } else {
            EXPECT_EQ(shown, want);
        }
        // The level is logged even when no picture is chosen, as for 0 or -3.
        EXPECT_TRUE(r.world->log().contains(fmt::format(" level Nu  {}", c.level)));
    }
}

}  // namespace
}  // namespace croc::game::test

namespace croc::game::test {
namespace {

// Runs the scene checker on a library holding this one scene. The name Game comes back as
// <memory:Game> at the head of each problem.
std::vector<std::string> checkProblems(const std::string& race) {
    croc::SceneLibrary library;
    library.add({"Game"}, race);
    return croc::checkScenes(library, [] { return croc::test::makeWorld(); }).problems;
}

TEST(CarGetCheck, NamesACameraWithoutAnimatorAndAnUnsetObject) {
    const std::string scene = raceScene();
    // The unaltered scene must give no problems, so those found below come from the single edit
    // made to each copy.
    EXPECT_THAT(checkProblems(scene), ::testing::IsEmpty());

    std::string noAnimator = scene;
    const std::string animator = R"({ "type": "Animator" })";
    noAnimator.replace(noAnimator.find(animator), animator.size(), R"({ "type": "Camera" })");
    // ElementsAre matches the whole list, so a second problem caused by the same edit would fail
    // too.
    EXPECT_THAT(
        checkProblems(noAnimator),
        ::testing::ElementsAre("<memory:Game>: CarGet on 'Setup': RccCamera is no object with an Animator: "
                               "the track's camera booleans go nowhere"));

    std::string unset = scene;
    // The trailing comma is removed with the field, which keeps the JSON valid because other
    // fields follow. The EndLine2 object stays in the scene; only the reference to it goes.
    const std::string field = R"("EndLine2": "EndLine2",)";
    unset.erase(unset.find(field), field.size());
    EXPECT_THAT(checkProblems(unset),
                ::testing::ElementsAre("<memory:Game>: CarGet on 'Setup': EndLine2 is not set"));
}

}  // namespace
}  // namespace croc::game::test
