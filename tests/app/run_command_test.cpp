// `croc run` as a player's shell runs it: the script vocabulary it lists, and
// clicks on the shipped menu that a player could not make.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "apps/croc/commands.hpp"
#include "apps/croc/game_world.hpp"
#include "apps/croc/vocabulary.hpp"
#include "engine/script/script_runner.hpp"
#include "tests/support/shell.hpp"

namespace croc::test {
namespace {

using ::testing::HasSubstr;

// Runs `script` through `croc run` over the shipped scenes.
Outcome runScript(const std::string& script) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("croc_run_command_" + std::to_string(::getpid()) + ".croc");
    std::ofstream(file) << script;
    Outcome run = shell(std::string(CROC_BINARY) +
                        " run --fresh --scenes " CROC_SOURCE_DIR "/scenes --script " + file.string());
    std::filesystem::remove(file);
    return run;
}

TEST(CrocRunCommands, ListsEveryCommandAndExpectationTheRunnerKnowsWithItsHelp) {
    Outcome run = shell(std::string(CROC_BINARY) + " run --commands");
    ASSERT_EQ(run.code, 0) << run.output;

    // Everything a run's runner has, the list has: the built-in words, the
    // engine modules', the platform's and (in a window build) the window's.
    auto world = app::makeGameWorld({});
    ScriptRunner runner(*world, nullptr);
    app::addWindowOnlyCommands(runner);
    const auto entries = runner.vocabulary();
    for (const auto& e : entries) {
        EXPECT_FALSE(e.help.empty()) << e.usage;
        EXPECT_THAT(run.output, HasSubstr(e.usage)) << "missing from the list";
        EXPECT_THAT(run.output, HasSubstr(e.help)) << e.usage;
    }
    for (const char* usage : {"frames N", "click OBJ", "touch begin|move|end X Y [FINGER]", "axes X Y",
                              "sprint on|off", "expect resolution W H [full|window]", "expect ad showing"})
        EXPECT_THAT(run.output, HasSubstr(usage));
    for (const char* section : {"built-in\n", "interface (engine/ui)\n",
                                "touch controls (platform/controls)\n", "ads SDK stand-in (platform/ads)\n"})
        EXPECT_THAT(run.output, HasSubstr(section));
    if (app::playAvailable()) {
        EXPECT_THAT(run.output, HasSubstr("window (croc play --script only)\n"));
        EXPECT_THAT(run.output, HasSubstr("mouse down|move|up|click X Y"));
    }
}

TEST(CrocRunCommands, AClickOnAButtonUnderTheStartLayerFailsNamingWhatCoversIt) {
    Outcome run = runScript(
        "wait 3.1\nexpect scene menu\nexpect layer Ui/PlayScreen on\nclick Ui/PlayScreen/TowerCrane\n");
    EXPECT_EQ(run.code, 1);
    // Tower Crane's middle lies under the start layer's Play button, its label on top.
    EXPECT_THAT(
        run.output,
        HasSubstr("line 4: script error: click Ui/PlayScreen/TowerCrane: 'Ui/PlayScreen/TowerCrane' is "
                  "covered by Text 'Ui/Start/Play/Label' of the button 'Ui/Start/Play' "
                  "(layer 'Ui/Start', sortOrder 1)"));
    EXPECT_THAT(run.output, ::testing::EndsWith("2 passed, 1 failed\n"));
}

TEST(CrocRunCommands, TheWindowsCommandsSayWhereTheyWork) {
    if (!app::playAvailable()) GTEST_SKIP() << "the window is not in this build";
    Outcome run = runScript("mouse click 10 10\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_THAT(run.output, HasSubstr("only in the window: run the script with croc play --script"));
}

}  // namespace
}  // namespace croc::test
