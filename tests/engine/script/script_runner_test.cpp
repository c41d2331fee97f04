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

const char* scene = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "Recorder", "fields": { "label": "menu", "other": "Menu/Panel" } } ],
    "children": [ { "name": "Panel", "active": false } ] }
]})";

TEST(ScriptRunner, CountsExpectationsAndNamesTheLineOfAFailure) {
    auto world = worldWithScene(scene);
    ScriptRun run = runScript(*world, R"(# comment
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

struct ErrorCase {
    const char* script;
    const char* message;
};

class ScriptErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScriptErrors, EndTheRunWithTheirLine) {
    auto world = worldWithScene(scene);
    ScriptRun run = runScript(*world, std::string("frames 1\n") + GetParam().script + "\nexpect key X 0\n");
    EXPECT_TRUE(run.result.error);
    EXPECT_THAT(run.output, HasSubstr(std::string("line 2: script error: ") + GetParam().script + ": " +
                                      GetParam().message));
    EXPECT_THAT(run.output, ::testing::EndsWith("0 passed, 1 failed\n")) << "nothing runs after the error";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(ErrorCase{"jump 3", "unknown command 'jump'"},
                      ErrorCase{"press Nobody ping", "no live Nobody"},
                      ErrorCase{"press Recorder fly", "Recorder has no operation 'fly'"},
                      ErrorCase{"expect active Menu/Nothing true", "no object 'Menu/Nothing'"},
                      ErrorCase{"frames many", "'many' is not a number"},
                      ErrorCase{"expect colour Menu red", "unknown expectation 'colour'"},
                      ErrorCase{"load Elsewhere", "no scene 'Elsewhere' in the build"}));

TEST(ScriptRunner, AmbiguousTargetsMustBeNamedByPath) {
    auto world = worldWithScene(R"({ "objects": [
      { "name": "A", "components": [ { "type": "Recorder", "fields": { "label": "a" } } ] },
      { "name": "B", "components": [ { "type": "Recorder", "fields": { "label": "b" } } ] }
    ]})");
    ScriptRun run = runScript(*world, "press Recorder ping\n");
    EXPECT_THAT(run.output, HasSubstr("2 live Recorder instances; name one as PATH:Recorder"));
    run = runScript(
        *world, "press B:Recorder ping\nexpect field B:Recorder.pings 1\nexpect field A:Recorder.pings 0\n");
    EXPECT_TRUE(run.result.ok()) << run.output;
}

std::pair<int, std::string> runCroc(const std::string& args) {
    Outcome run = shell(std::string(CROC_BINARY) + " " + args);
    return {run.code, run.output};
}

TEST(CrocRun, AFailedExpectationExitsNonZeroAndTheLastLineCounts) {
    std::string dir = std::filesystem::temp_directory_path() / ("croc_run_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/fail.croc")
        << "wait 0.6\nexpect field DemoLamp.blinks 1\nexpect field DemoLamp.blinks 9\n";
    auto [code, output] = runCroc("run --fresh --scenes " CROC_SOURCE_DIR "/tests/fixtures/runner --script " +
                                  dir + "/fail.croc");
    std::filesystem::remove_all(dir);
    EXPECT_EQ(code, 1);
    EXPECT_THAT(output, HasSubstr("line 3: expect field DemoLamp.blinks 9 failed: found 1"));
    EXPECT_THAT(output, ::testing::EndsWith("1 passed, 1 failed\n"));
}

TEST(CrocRun, TheDemoPlaysAndEndsOnTheProgressStored) {
    auto [code, output] = runCroc("run --fresh --scenes " CROC_SOURCE_DIR "/scenes");
    EXPECT_EQ(code, 0) << output;
    EXPECT_THAT(output, HasSubstr(" passed, 0 failed\nprogress stored: "));
    const std::string last = output.substr(output.rfind("progress stored: "));
    EXPECT_THAT(last, HasSubstr("L1Star 3"));
    EXPECT_THAT(last, HasSubstr("LevelNumber 2"));
    EXPECT_THAT(last, ::testing::EndsWith("\n"));
}

}  // namespace
}  // namespace croc::test
