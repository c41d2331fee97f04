// `croc check` over the shipped scenes: the build as shipped has no problem,
// and a copy broken the way a careless edit would break it fails with a line
// that names the file, the behaviour, the object and what is wrong.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace croc::test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// The code stays -1 unless the command exited by itself, so a crash can't pass for exit code 0 or
// 1.
struct Outcome {
    int code = -1;
    std::string output;
};

// Runs the real binary through a shell and returns once it has ended. Both output streams are
// merged, so the expected lines are found whichever stream they were written to.
Outcome check(const std::filesystem::path& dir) {
    std::string command = std::string(CROC_BINARY) + " check --scenes " + dir.string() + " 2>&1";
    // The deleter closes the pipe if an append below throws.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    Outcome run;
    std::array<char, 4096> chunk{};
    // Reads until the command closes its output, and only then is its exit awaited; waiting first
    // could hang once the pipe was full. The chunk has no terminating zero, so the length goes
    // along with each append.
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        run.output.append(chunk.data(), n);
    // Closed by hand because the exit status is pclose's return value, which the deleter would
    // throw away. release() keeps the deleter from closing the pipe a second time.
    int status = pclose(pipe.release());
    // The wait status packs more than the exit code, so it is unpacked first; an end by signal has
    // no exit code and becomes -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Calls `edit` on the fields of every component of type `type` in a scene's objects.
void eachComponent(json& objects, const std::string& type, const std::function<void(json&)>& edit) {
    // Elements are taken by reference at each level, so an edit lands in the scene that is later
    // written back. Objects without components are still searched for children.
    for (json& o : objects) {
        if (o.contains("components"))
            for (json& c : o["components"])
                if (c["type"] == type) edit(c["fields"]);
        if (o.contains("children")) eachComponent(o["children"], type, edit);
    }
}

// Calls `edit` on the first object named `name`, searched depth first through a scene's objects.
bool editNamed(json& objects, const std::string& name, const std::function<void(json&)>& edit) {
    // A parent is tested before its children, and the true handed up ends the search at each
    // level, so at most one object is edited. If the name occurs more than once, narrow the search
    // to a parent first, as the "L19" case does.
    for (json& o : objects) {
        if (o["name"] == name) {
            edit(o);
            return true;
        }
        if (o.contains("children") && editNamed(o["children"], name, edit)) return true;
    }
    return false;
}

// Erases the first entry of `list` whose `key` reads `value`.
void eraseFirst(json& list, const char* key, const std::string& value) {
    // Looks only at the list it is given, never at nested children. A value that isn't found
    // leaves the list as it was.
    for (auto it = list.begin(); it != list.end(); ++it)
        if ((*it)[key] == value) {
            // Erasing invalidates the iterator, so the function has to leave at once and not go on
            // with the loop.
            list.erase(it);
            return;
        }
}

// Keeps the first `size` entries: 11 leaves entries 0 to 10. The list must hold at least that
// many, as the start of the erased range would otherwise lie past the end.
void shorten(json& list, std::size_t size) {
    list.erase(list.begin() + static_cast<long>(size), list.end());
}

// One way to break the build and all that the check should say about it. The number of problems is
// compared as well, so a new side effect of an edit has to be added to the list.
struct Breakage {
    // Becomes part of both the test's name and the temporary directory's, so it has to be unique
    // and made of letters, digits and underscores.
    const char* name;
    const char* file;  // the file of the shipped build that is edited
    // Receives the whole parsed file, not its object list, because some cases edit build.json,
    // whose list is "scenes".
    std::function<void(json&)> edit;
    std::vector<std::string> problems;  // each reported on a line of its own
};

const std::string shipped = CROC_SOURCE_DIR "/scenes";

TEST(ShippedScenes, CheckFindsNoProblem) {
    // The command is pointed at the source tree itself; the cases that edit files work on a copy.
    Outcome run = check(shipped);
    EXPECT_EQ(run.code, 0) << run.output;
    // The number of scenes is left out of the match, so adding a scene does not break this test,
    // while any problem count other than 0 does.
    EXPECT_THAT(run.output, HasSubstr(" scenes: 0 problems"));
}

class BrokenCopy : public ::testing::TestWithParam<Breakage> {
  protected:
    void SetUp() override {
        // The case name and process id keep cases apart when several test processes run at once.
        dir_ = std::filesystem::temp_directory_path() /
               ("croc_check_" + std::string(GetParam().name) + "_" + std::to_string(::getpid()));
        // Clears what an aborted run with the same process id may have left, since the copy below
        // reports an error for a file that already exists.
        std::filesystem::remove_all(dir_);
        std::filesystem::copy(shipped, dir_, std::filesystem::copy_options::recursive);
    }
    // Runs after a failed expectation too, so the copy does not pile up in the temporary
    // directory.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_P(BrokenCopy, CheckFailsNamingEachProblem) {
    const Breakage& b = GetParam();
    std::filesystem::path file = dir_ / b.file;
    json scene = json::parse(std::ifstream(file));
    b.edit(scene);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the command reads it.
    std::ofstream(file) << scene.dump(1);

    Outcome run = check(dir_);
    // 1 is the code for problems found; a command that crashed gives -1 and fails here even if its
    // output holds the expected lines.
    EXPECT_EQ(run.code, 1) << run.output;
    // The line break is part of the match, so the reported line must end where the expected text
    // ends and can't carry on with more.
    for (const std::string& problem : b.problems)
        EXPECT_THAT(run.output, HasSubstr(problem + "\n"));
    // Leaving off the plural s lets the same text match "1 problem" and "2 problems".
    EXPECT_THAT(run.output, HasSubstr(std::to_string(b.problems.size()) + " problem"));
}

// These prefixes start at the file name because the directory in front of it changes from run to
// run; a substring match doesn't need it.
const std::string gamplay = "gamplay.json: ";
const std::string menu = "menu.json: ";
const std::string bridge = "bridge.json: ";
const std::string crane = "crane.json: ";
const std::string towercrane = "towercrane.json: ";
const std::string farm = "farm.json: ";
const std::string site = "site.json: ";
const std::string loader = "loader.json: ";
const std::string roadworks = "roadworks.json: ";

// Takes the tag off every child of the object named `name`.
void untagChildren(json& objects, const std::string& name) {
    // Only the direct children lose their tag. The objects themselves stay, so the check has to
    // miss the tag and not the object.
    editNamed(objects, name, [](json& holder) {
        for (json& child : holder["children"])
            child.erase("tag");
    });
}

const std::string parking = "parking.json: ";

// What a crossing of a parking level reports when the car is not "machine" with a body.
std::string nothingToHold(const std::string& level) {
    // For "L3" the line reads "parking.json: walk1 on 'Levels/L3/Crossing': " and then the reason.
    // The object path is spelled out in full, so the level must match the object's name in the
    // scene.
    return parking + "walk1 on 'Levels/" + level +
           "/Crossing': no scene object named \"machine\" with a RigidBody: the zone has nothing to hold";
}

// Erases the child named `child` of the first object named `parent`.
void eraseChild(json& scene, const std::string& parent, const std::string& child) {
    // Takes the whole scene, unlike the helpers above, which take an object list. Going through
    // the parent matters because names such as Level5 are looked for among that parent's children
    // alone.
    editNamed(scene["objects"], parent, [&](json& o) { eraseFirst(o["children"], "name", child); });
}

const std::string racemenu = "racemenu.json: ";
const std::string race = "race.json: ";

INSTANTIATE_TEST_SUITE_P(
    ShippedScenes, BrokenCopy,
    ::testing::Values(
        Breakage{
            "civls_and_pos",
            "gamplay.json",
            [](json& s) {
                // 11 is one short of the 12 the bite needs, the smallest cut that has to be
                // noticed.
                eachComponent(s["objects"], "thirdpe", [](json& f) { shorten(f["civls"], 11); });
                // This removes "pos" from the scene's top level only, which gives the second of
                // the two expected problems.
                eraseFirst(s["objects"], "name", "pos");
            },
            {gamplay + "thirdpe on 'Croc': civls holds 11 entries, the bite needs 12",
             gamplay + "thirdpe on 'Croc': no scene object is named \"pos\": the crocodile stays where the "
                       "scene placed it"}},
        Breakage{
            "outcome_score_figure",
            "gamplay.json",
            [](json& s) { eachComponent(s["objects"], "script_handler", [](json& f) { f.erase("scor"); }); },
            {gamplay + "script_handler on 'LevelOutcome': scor is not set, and every run uses it"}},
        Breakage{"instructions",
                 "gamplay.json",
                 [](json& s) {
                     // Again one entry too few: 19 remain where the dismissal hides 20.
                     eachComponent(s["objects"], "mange_quorvin",
                                   [](json& f) { shorten(f["instructions"], 19); });
                 },
                 {gamplay +
                  "mange_quorvin on 'LevelManager': instructions has 19 entries; the dismissal hides 20"}},
        Breakage{
            "level_panel",
            "menu.json",
            [](json& s) { eachComponent(s["objects"], "Lvl", [](json& f) { shorten(f["loc1"], 8); }); },
            {menu +
             "Lvl on 'Ui/Level/Panels': loc1 has 8 entries, btn1 has 9; entry j of both is level j + 2"}},
        Breakage{"no_load_scene",
                 "build.json",
                 [](json& b) { eraseFirst(b["scenes"], "file", "load.json"); },
                 {gamplay + "Pause_quorvin loads the scene \"load\", which the build does not have"}},
        Breakage{"bridge_lift_stop_and_ground",
                 "bridge.json",
                 [](json& s) {
                     // eraseFirst does not descend, so the parent of LiftStop is found first and
                     // its child list handed over.
                     editNamed(s["objects"], "Site", [](json& bridgeSite) {
                         eraseFirst(bridgeSite["children"], "name", "LiftStop");
                     });
                     // The ground stays and loses only its tag. Both axles look for that tag, so
                     // this one edit accounts for two of the three problems.
                     editNamed(s["objects"], "Ground", [](json& ground) { ground.erase("tag"); });
                 },
                 {bridge + "brdgcons on 'Road/Machine': no object is tagged \"lastjeck\"",
                  bridge + "tianicontrol on 'Road/Machine/RearAxle': no object is tagged \"solid\"",
                  bridge + "tianicontrol on 'Road/Machine/FrontAxle': no object is tagged \"solid\""}},
        Breakage{
            "crane_arm_slider",
            "crane.json",
            [](json& s) {
                // Drops the component and keeps its object, so the check must notice the missing
                // Slider on an ArmSlider that is still there.
                editNamed(s["objects"], "ArmSlider",
                          [](json& o) { eraseFirst(o["components"], "type", "Slider"); });
            },
            {crane + "cran3 on 'Ui/Controls/ArmSlider': no Slider on ArmSlider: the joint has nothing to "
                     "follow"}},
        Breakage{
            "towercrane_stack",
            "towercrane.json",
            [](json& s) { eachComponent(s["objects"], "towerkrn", [](json& f) { shorten(f["blvl8"], 3); }); },
            {towercrane + "towerkrn on 'Crane/Slew/Trolley/Hoist/Hook': blvl8 holds 3 entries, a level's "
                          "four picks need 4"}},
        Breakage{"farm_plants_and_spots",
                 "farm.json",
                 [](json& s) {
                     // Both groups have to lose their tags: the problem is that neither
                     // "pullplant" nor "plantcut" is found.
                     untagChildren(s["objects"], "Weeds");
                     untagChildren(s["objects"], "Crops");
                     eachComponent(s["objects"], "farm_chores", [](json& f) { shorten(f["spots"], 11); });
                 },
                 {farm + "lookats on 'Farmer': no scene object is tagged \"pullplant\" or \"plantcut\": the "
                         "farmer has no plant to turn to",
                  farm + "farm_chores on 'Farmer': spots has 11 entries: a level lays out at least 12"}},
        Breakage{
            "site_template_and_goal",
            "site.json",
            [](json& s) {
                // An object without the "active" key counts as active, so erasing the key is what
                // puts the missile template under an active holder.
                editNamed(s["objects"], "Rack", [](json& rack) { rack.erase("active"); });
                editNamed(s["objects"], "Goal",
                          [](json& goal) { eraseFirst(goal["components"], "type", "BoxCollider"); });
            },
            {site + "rcoket on 'LauncherA': MissileBarrel 'LauncherA/Rack/Missile' is not under an inactive "
                    "holder: the template runs its own behaviours and may be gone before the next copy",
             site + "goal_zone on 'Goal': no trigger collider on its object: the goal is never reached"}},
        Breakage{
            "parking_spot_trigger_and_door_animator",
            "parking.json",
            [](json& s) {
                // The search is narrowed to L19 before looking for Spot, because a search of the
                // whole scene would stop at the first object of that name, in whichever level it
                // was.
                editNamed(s["objects"], "L19", [](json& level) {
                    editNamed(level["children"], "Spot",
                              [](json& o) { eraseFirst(o["components"], "type", "BoxCollider"); });
                });
                editNamed(s["objects"], "Door",
                          [](json& o) { eraseFirst(o["components"], "type", "Animator"); });
            },
            {parking + "game on 'Levels/L19/Spot': no trigger collider on its object: the car never parks",
             parking + "doorop on 'Garage/Door': no Animator on its object: the door never opens"}},
        Breakage{"parking_car_body",
                 "parking.json",
                 [](json& s) {
                     // One missing body gives six problems: four crossings that look for the car
                     // from outside, and two behaviours on the car itself.
                     editNamed(s["objects"], "machine",
                               [](json& o) { eraseFirst(o["components"], "type", "RigidBody"); });
                 },
                 {nothingToHold("L3"), nothingToHold("L8"), nothingToHold("L13"), nothingToHold("L17"),
                  parking + "Vehicle on 'machine': the car has no RigidBody",
                  parking + "management on 'machine': no RigidBody on its object: the boost moves nothing"}},
        Breakage{"parking_no_layouts",
                 "parking.json",
                 [](json& s) {
                     // The list is emptied, not removed, so this covers a field that is present
                     // but holds nothing.
                     eachComponent(s["objects"], "ParkingLevels",
                                   [](json& f) { f["levels"] = json::array(); });
                 },
                 {parking + "ParkingLevels on 'Levels': levels is empty: no level has a parking spot"}},
        Breakage{"loader_stage_set",
                 "loader.json",
                 [](json& s) { eraseChild(s, "Arrows", "Level7"); },
                 {"/fields/levelnew/6: no object 'Stages/Arrows/Level7' in the scene",
                  loader + "lvlrestri on 'Gate': levelnew's stage of level 7 is not set"}},
        Breakage{"loader_short_stage_list",
                 "loader.json",
                 [](json& s) {
                     // Stages are stored from index 0, so entry 19 belongs to level 20, and that
                     // is the one this cut removes. The same offset makes levelnew/6 the stage of
                     // level 7 in the case above.
                     eachComponent(s["objects"], "loa_scr", [](json& f) { shorten(f["levelnew"], 19); });
                 },
                 {loader + "loa_scr on 'LoadingPoint': levelnew holds 19 stages, level 20 has none"}},
        Breakage{"loader_hand_over_car",
                 "loader.json",
                 [](json& s) { eraseChild(s, "Cars", "Prado4"); },
                 {"/fields/prado4: no object 'Cars/Prado4' in the scene",
                  "/fields/truck: no object 'Cars/Prado4' in the scene",
                  loader + "loader_script on 'ParkingBay': not set: prado4",
                  loader + "road_elements on 'Stages/HandOver/Level13/Zone': truck is not set"}},
        Breakage{"roadworks_task_set",
                 "roadworks.json",
                 [](json& s) { eraseChild(s, "Tasks", "Level5"); },
                 {"/fields/levelnew/4: no object 'Tasks/Level5' in the scene",
                  roadworks + "lvlrestri on 'StartGate': levelnew's stage of level 5 is not set"}},
        Breakage{"no_race_scene",
                 "build.json",
                 [](json& b) { eraseFirst(b["scenes"], "file", "race.json"); },
                 {racemenu + "LevelSetting loads the scene \"Game\", which the build does not have"}},
        Breakage{"race_menu_lock_marks",
                 "racemenu.json",
                 [](json& s) {
                     // Entry j stands for level j + 2, so the 10 marks left cover levels 2 to 11,
                     // and the last button, entry 10 for level 12, has no mark.
                     eachComponent(s["objects"], "LevelSetting", [](json& f) { shorten(f["loc"], 10); });
                 },
                 {racemenu + "LevelSetting on 'RaceMenu': loc has 10 entries, btn has 11; entry j of "
                             "both is level j + 2"}},
        Breakage{"race_camera_and_finish_line",
                 "race.json",
                 [](json& s) {
                     // The camera loses its Animator, yet the problem is reported on RaceSetup,
                     // whose CarGet is the behaviour that uses the camera.
                     editNamed(s["objects"], "RccCamera",
                               [](json& o) { eraseFirst(o["components"], "type", "Animator"); });
                     eachComponent(s["objects"], "CarGet", [](json& f) { f.erase("EndLine2"); });
                 },
                 {race + "CarGet on 'RaceSetup': RccCamera is no object with an Animator: the track's camera "
                         "booleans go nowhere",
                  race + "CarGet on 'RaceSetup': EndLine2 is not set"}},
        Breakage{"race_rivals_untagged",
                 "race.json",
                 [](json& s) {
                     // The rivals get a different tag instead of none, so being tagged at all is
                     // not enough. The three finish lines and three knockout checks each look for
                     // "Vehicle", which makes six problems.
                     editNamed(s["objects"], "Rivals", [](json& rivals) {
                         for (json& car : rivals["children"])
                             car["tag"] = "Car";
                     });
                 },
                 {race + "RaceFinish on 'Routes/WayPoint1/Finish': no object is tagged \"Vehicle\"",
                  race + "RaceFinish on 'Routes/WayPoint2/Finish': no object is tagged \"Vehicle\"",
                  race + "RaceFinish on 'Routes/WayPoint3/Finish': no object is tagged \"Vehicle\"",
                  race + "CheckKnock on 'Knockout/Track1': no object is tagged \"Vehicle\"",
                  race + "CheckKnock on 'Knockout/Track2': no object is tagged \"Vehicle\"",
                  race + "CheckKnock on 'Knockout/Track3': no object is tagged \"Vehicle\""}}),
    [](const ::testing::TestParamInfo<Breakage>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace croc::test
