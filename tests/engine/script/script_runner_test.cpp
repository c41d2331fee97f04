// The script runner: expectations, failures with their line, script errors, and the croc binary's exit code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/script/script_runner.hpp"
#include "tests/engine/script/script_run.hpp"
#include "tests/support/shell.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// One live Recorder keeps the bare name `Recorder` unambiguous in commands. Its `other` field
// refers to Menu/Panel, which starts inactive, so `expect active Recorder.other false` checks that
// a reference field leads to its object.
const char* scene = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "Recorder", "fields": { "label": "menu", "other": "Menu/Panel" } } ],
    "children": [ { "name": "Panel", "active": false } ] }
]})";

TEST(ScriptRunner, CountsExpectationsAndNamesTheLineOfAFailure) {
    auto world = worldWithScene(scene);
    ScriptRun run = runCapturing(*world, R"(# comment
press Recorder ping
expect field Recorder.pings 1
expect field Recorder.label menu
expect active Recorder.other false
expect field Recorder.pings 5
press Menu:Recorder say "two words"
expect log "menu says two words"
)");
    EXPECT_EQ(run.result.passed, 4);
    EXPECT_EQ(run.result.failed, 1);
    EXPECT_FALSE(run.result.ok());
    EXPECT_THAT(run.output, HasSubstr("line 6: expect field Recorder.pings 5 failed: found 1"));
    EXPECT_THAT(run.output, ::testing::EndsWith("4 passed, 1 failed\n"));
}

// A command of a single line and the error it must end with. The command is repeated word for word
// in the report, so the test builds the expected line from it.
struct ErrorCase {
    const char* script;
    // Matched as a substring, so a case may leave off the tail: the one for `wait 1e400` stops
    // before any range.
    const char* message;
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, EndTheRunWithTheirLine) {
    auto world = worldWithScene(scene);
    ScriptRun run =
        runCapturing(*world, std::string("frames 1\n") + GetParam().script + "\nexpect key X 0\n");
    EXPECT_TRUE(run.result.error);
    EXPECT_THAT(run.output, HasSubstr(std::string("line 2: script error: ") + GetParam().script + ": " +
                                      GetParam().message));
    EXPECT_THAT(run.output, ::testing::EndsWith("0 passed, 1 failed\n")) << "nothing runs after the error";
}

// Words that name nothing known, in different places: the command, the component, the operation,
// the object, the expectation, the scene. `frames many` is the odd one, a number that cannot be
// read.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(ErrorCase{"jump 3", "unknown command 'jump'"},
                      ErrorCase{"press Nobody ping", "no live Nobody"},
                      ErrorCase{"press Recorder fly", "Recorder has no operation 'fly'"},
                      ErrorCase{"expect active Menu/Nothing true", "no object 'Menu/Nothing'"},
                      ErrorCase{"frames many", "'many' is not a whole number"},
                      ErrorCase{"expect colour Menu red", "unknown expectation 'colour'"},
                      ErrorCase{"load Elsewhere", "no scene 'Elsewhere' in the build"}));

// Numbers a command cannot hold exactly are refused, never cast: nan and infinities pass no
// range check, and a cast of a number beyond the target's range is undefined.
INSTANTIATE_TEST_SUITE_P(
    Numbers, ScriptErrors,
    ::testing::Values(
        ErrorCase{"frames 1e10", "'1e10' is out of range (0 to 5184000)"},
        ErrorCase{"frames 5184001", "'5184001' is out of range (0 to 5184000)"},
        ErrorCase{"frames -1", "'-1' is out of range (0 to 5184000)"},
        ErrorCase{"frames nan", "'nan' is not a whole number"},
        ErrorCase{"frames 2.5", "'2.5' is not a whole number"},
        ErrorCase{"wait nan", "'nan' is not a finite number"},
        ErrorCase{"wait inf", "'inf' is not a finite number"},
        ErrorCase{"wait -inf", "'-inf' is not a finite number"},
        ErrorCase{"wait 1e300", "'1e300' is out of range (0 to 86400)"},
        ErrorCase{"wait 1e7", "'1e7' is out of range (0 to 86400)"},
        ErrorCase{"wait 1e400", "'1e400' is out of range"},
        ErrorCase{"wait -1", "'-1' is out of range (0 to 86400)"},
        ErrorCase{"set k 1e10", "'1e10' is out of range (-2147483648 to 2147483647)"},
        ErrorCase{"set k 2147483648", "'2147483648' is out of range (-2147483648 to 2147483647)"},
        ErrorCase{"set k -2147483649", "'-2147483649' is out of range (-2147483648 to 2147483647)"},
        ErrorCase{"set k nan", "'nan' is not a whole number"},
        ErrorCase{"set k 1.5", "'1.5' is not a whole number"},
        ErrorCase{"expect key k 1e10", "'1e10' is out of range (-2147483648 to 2147483647)"},
        ErrorCase{"place Menu 1e300 0 0",
                  "'1e300' is out of range (-3.4028234663852886e+38 to 3.4028234663852886e+38)"},
        ErrorCase{"place Menu 0 nan 0", "'nan' is not a finite number"},
        ErrorCase{"expect position Menu 0 0 1e39",
                  "'1e39' is out of range (-3.4028234663852886e+38 to 3.4028234663852886e+38)"},
        ErrorCase{"expect field Recorder.label[1e10] menu", "'label[1e10]' is not FIELD or FIELD[INDEX]"},
        ErrorCase{"expect field Recorder.label[99999999999] menu",
                  "'label[99999999999]' is not FIELD or FIELD[INDEX]"},
        ErrorCase{"expect field Recorder.pings nan", "'nan' is not a finite number"},
        ErrorCase{"expect active ab] true", "no object 'ab]'"},
        ErrorCase{"dt 1e-300", "the frame time must be a number of seconds from 0.0001 to 1, not 1e-300"},
        ErrorCase{"dt 1e308", "the frame time must be a number of seconds from 0.0001 to 1, not 1e308"}));

TEST(ScriptRunner, AWaitIsBoundedInFramesAsWellAsSeconds) {
    auto world = worldWithScene(scene);
    // `wait 0.5` at 0.0001 s a frame is 5000 frames. `wait 86400` is within the range of seconds,
    // but 86400 / 0.0001 is 864000000 frames, above the limit of 5184000, so the check on frames
    // is what stops it.
    ScriptRun run = runCapturing(*world, "dt 0.0001\nwait 0.5\nexpect key X 0\nwait 86400\n");
    EXPECT_TRUE(run.result.error);
    EXPECT_EQ(world->clock().frameCount(), 5000) << "the first wait ran, the second none of its frames";
    EXPECT_THAT(run.output, HasSubstr("line 4: script error: wait 86400: 86400 s is 864000000 frames of "
                                      "0.0001 s; at most 5184000 run at a time"));
}

TEST(ScriptRunner, ALongLineIsRefusedAndShownCut) {
    auto world = worldWithScene(scene);
    // 400000 brackets, far past the limit. The report quotes the first 40 characters of the line:
    // 28 of command text up to the value, then 12 brackets.
    const std::string nested = std::string(200000, '[') + std::string(200000, ']');
    ScriptRun run = runCapturing(*world, "expect field Recorder.label " + nested + "\n");
    EXPECT_TRUE(run.result.error);
    EXPECT_EQ(run.output,
              "line 1: script error: expect field Recorder.label [[[[[[[[[[[[...: the line is "
              "longer than 16384 characters\n0 passed, 1 failed\n");
    // Just under the limit the line is read and compared.
    const std::string under(ScriptRunner::maxLineLength / 2 - 20, '[');
    // With a limit of 16384, each side gets 16384 / 2 - 20 = 8172 brackets; with the 28 characters
    // before them the line is 16372 long, 12 short of the limit.
    run =
        runCapturing(*world, "expect field Recorder.label " + under + std::string(under.size(), ']') + "\n");
    EXPECT_FALSE(run.result.error) << run.output;
    // The value is compared with the label `menu` and differs, which is an ordinary failure and no
    // script error.
    EXPECT_EQ(run.result.failed, 1);
}

TEST(ScriptRunner, AmbiguousTargetsMustBeNamedByPath) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "A", "components": [ { "type": "Recorder", "fields": { "label": "a" } } ] },
      { "name": "B", "components": [ { "type": "Recorder", "fields": { "label": "b" } } ] }
    ]})");
    ScriptRun run = runCapturing(*world, "press Recorder ping\n");
    EXPECT_THAT(run.output, HasSubstr("2 live Recorder instances; name one as PATH:Recorder"));
    // The same world goes on, so B's count of 1 shows that the refused press above reached neither
    // Recorder, and A's 0 that the path picked out B alone.
    run = runCapturing(
        *world, "press B:Recorder ping\nexpect field B:Recorder.pings 1\nexpect field A:Recorder.pings 0\n");
    EXPECT_TRUE(run.result.ok()) << run.output;
}

TEST(ScriptRunner, ExpectEngineCountsEngineLinesAndNamesTheLastOne) {
    auto world = worldWithScene(scene);
    world->log().game("a game line is no engine line");
    ScriptRun run = runCapturing(*world, "expect engine 0\n");
    EXPECT_TRUE(run.result.ok()) << run.output;

    world->log().engine("first fault");
    world->log().engine("second fault");
    // The newest line of the log is now a game line, yet the failure must quote the newest engine
    // line.
    world->log().game("later game line");
    // Checking the count does not use it up: the second expectation still finds 2.
    run = runCapturing(*world, "expect engine 2\nexpect engine 0\n");
    EXPECT_EQ(run.result.passed, 1);
    EXPECT_THAT(run.output, HasSubstr("line 2: expect engine 0 failed: found 2; the last is: second fault"));
}

// The arguments are joined to the command as they stand, so a caller must quote whatever a shell
// would split.
std::pair<int, std::string> runCroc(const std::string& args) {
    Outcome run = shell(std::string(CROC_BINARY) + " " + args);
    return {run.code, run.output};
}

TEST(CrocRun, AFailedExpectationExitsNonZeroAndTheLastLineCounts) {
    // The process id keeps test processes that run side by side out of each other's folder.
    std::string dir = std::filesystem::temp_directory_path() / ("croc_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, destroyed at the end of this statement, so the script is written
    // and closed before croc reads it.
    std::ofstream(dir + "/fail.croc")
        << "wait 0.6\nexpect field DemoLamp.blinks 1\nexpect field DemoLamp.blinks 9\n";
    auto [code, output] = runCroc("run --fresh --scenes " CROC_SOURCE_DIR "/tests/fixtures/runner --script " +
                                  dir + "/fail.croc");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(code, 1);
    EXPECT_THAT(output, HasSubstr("line 3: expect field DemoLamp.blinks 9 failed: found 1"));
    EXPECT_THAT(output, ::testing::EndsWith("1 passed, 1 failed\n"));
}

struct OptionCase {
    std::string args;
    std::string message;
};

TEST(CrocRun, RefusesABadFrameTimeOrScriptBeforeItPlays) {
    const std::string scenes = "run --fresh --scenes " CROC_SOURCE_DIR "/tests/fixtures/runner ";
    const std::string range = "--dt: the frame time must be a number of seconds from 0.0001 to 1, not ";
    const OptionCase cases[] = {
        {"--dt nan", range + "nan"},
        {"--dt inf", range + "inf"},
        {"--dt 1e-300", range + "1e-300"},
        {"--dt 1e308", range + "1e308"},
        {"--dt 0", range + "0"},
        {"--dt -1", range + "-1"},
        {"--dt soon", range + "soon"},
        {"--script " CROC_SOURCE_DIR "/tests", "--script: File is actually a directory"},
        {"--script " CROC_SOURCE_DIR "/tests/no_such.croc", "--script: File does not exist"},
    };
    for (const OptionCase& c : cases) {
        auto [code, output] = runCroc(scenes + c.args);
        EXPECT_NE(code, 0) << c.args;
        EXPECT_THAT(output, HasSubstr(c.message)) << c.args;
        // A run that played would end with its tally, so the absence of `passed` shows the options
        // were refused first.
        EXPECT_THAT(output, Not(HasSubstr("passed"))) << c.args << ": nothing plays";
    }
}

TEST(CrocRun, TheDemoPlaysAndEndsOnTheProgressStored) {
    auto [code, output] = runCroc("run --fresh --scenes " CROC_SOURCE_DIR "/scenes");
    EXPECT_EQ(code, 0) << output;
    EXPECT_THAT(output, HasSubstr(" passed, 0 failed\nprogress stored: "));
    // Cut from the last `progress stored: ` on, so that the names below cannot be matched by text
    // printed earlier in the run.
    const std::string last = output.substr(output.rfind("progress stored: "));
    EXPECT_THAT(last, HasSubstr("L1Star 3"));
    EXPECT_THAT(last, HasSubstr("LevelNumber 2"));
    EXPECT_THAT(last, ::testing::EndsWith("\n"));
}

}  // namespace
}  // namespace croc::test
