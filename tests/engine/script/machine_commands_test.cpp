// The commands the machine modes rely on (poses, component fields, cameras,
// sprites, counts, slide, dt) over the yard fixture: what each failure prints,
// what each refusal says, and what a written field sets off.
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/data/scene_library.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/shared_assets.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "tests/engine/script/script_run.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Builds a fresh world for each caller, so what one script changes cannot reach the next case. A
// scene that does not load throws, because the gtest ASSERT macros cannot be used in a function
// that returns a value, and the tests would otherwise go on without their objects.
std::unique_ptr<World> yard() {
    WorldOptions options;
    options.scenes =
        std::make_shared<SceneLibrary>(SceneLibrary::open(CROC_SOURCE_DIR "/tests/fixtures/machines"));
    auto world = makeWorld(std::move(options));
    // Loads at once, unlike loadScene, which waits for the end of a frame. Scripts can therefore
    // address the yard's objects from their first line.
    if (!world->loadSceneNow("Yard")) throw std::runtime_error("the yard fixture does not load");
    return world;
}

// One expectation that must fail, with the exact text reported as found. The name becomes part of
// the gtest test name, so it has to be unique in the list and made of letters and digits.
struct FailureCase {
    const char* name;
    // Each command here needs its own line break at the end, because the expectation is appended
    // directly behind this text and its line number is worked out from the breaks.
    const char* before;  // commands run first, one a line
    const char* expectation;
    const char* found;
};

// Called by gtest when it prints a parameter. Without it a failure would show the raw bytes of the
// struct.
void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class MachineFailures : public ::testing::TestWithParam<FailureCase> {};

// The failing expectation is the last line: the report names that line, the
// expectation as written and what was found, and the run goes on to count it.
TEST_P(MachineFailures, PrintTheLineWhatWasExpectedAndWhatWasFound) {
    const FailureCase& c = GetParam();
    std::string script = c.before;
    int line = 1;
    for (char ch : script)
        line += ch == '\n' ? 1 : 0;
    script += c.expectation;
    script += "\n";
    auto world = yard();
    ScriptRun run = runCapturing(*world, script);
    // An expectation that does not hold is a counted failure and not a script error, so the error
    // flag stays clear. Only a refused command sets it, as the refusal tests below check.
    EXPECT_FALSE(run.result.error) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr(fmt::format("line {}: {} failed: found {}\n", line, c.expectation, c.found)));
    // Setup commands are not counted: the total covers the single expectation.
    EXPECT_THAT(run.output, EndsWith("0 passed, 1 failed\n"));
}

// The found values follow from the fixture. Crane is at (2, 0, 5) with scale (1, 2, 1), so Arm's
// local height of 3 becomes 6 in the world. A slide to 0.25 turns the arm 15 degrees, a quarter of
// its maxAngle of 60. Four frames of 0.25 seconds at speed 1 move the truck by 1, to x = -9. The
// camera with the highest depth draws: Overhead has 1, so Cab takes over when its depth becomes 2,
// or at depth 0 once Overhead is off.
INSTANTIATE_TEST_SUITE_P(
    Yard, MachineFailures,
    ::testing::Values(
        FailureCase{"position", "", "expect position Crane 2 0 6", "(2, 0, 5)"},
        FailureCase{"positionOfAChildUnderAScaledTurnedParent", "", "expect position Crane/Arm 2 3 5",
                    "(2, 6, 5)"},
        FailureCase{"localposition", "", "expect localposition Crane/Arm 0 3 1", "(0, 3, 0)"},
        FailureCase{"rotationTheOtherWayRound", "", "expect rotation Crane 0 -90 0",
                    "(0, 90, 0), 180 degrees away"},
        FailureCase{"rotationJustPastItsTolerance", "", "expect rotation Crane 0 90.5 0 0.4",
                    "(0, 90, 0), 0.5 degrees away"},
        FailureCase{"localrotation", "", "expect localrotation Crane/Arm 90 0 0",
                    "(0, 0, 0), 90 degrees away"},
        FailureCase{"scale", "", "expect scale Crane 1 1 1", "(1, 2, 1)"},
        FailureCase{"componentField", "", "expect component Crane BoxCollider[1].isTrigger false", "true"},
        FailureCase{"componentListElement", "", "expect component Crane BoxCollider[1].size[2] 9", "8.0"},
        FailureCase{"componentOfTheGame", "", "expect component Crane/Arm DemoArm.maxAngle 90", "60.0"},
        FailureCase{"componentReference", "", "expect component Crane/Arm DemoArm.slider Ui/Stowed/Winch",
                    "Ui/Controls/Boom"},
        FailureCase{"enabled", "", "expect enabled Crane BoxCollider[1] false", "true"},
        FailureCase{"camera", "", "expect camera Cab", "the camera on 'Overhead' draws (depth 1)"},
        FailureCase{"sprite", "", "expect sprite Ui/Controls/Lamp lamp_green", "lamp_red"},
        FailureCase{"emitting", "", "expect emitting Truck false", "emitting"},
        FailureCase{"emissionOff", "set component Truck ParticleSystem.emission false\n",
                    "expect emitting Truck true", "playing with its emission off"},
        FailureCase{"countByName", "", "expect count Cone 2", "3"},
        FailureCase{"countByTag", "", "expect count tag:Machine 1", "2"},
        FailureCase{"setComponentWritesTheField", "set component Cab Camera.depth 2\n",
                    "expect camera Overhead", "the camera on 'Cab' draws (depth 2)"},
        FailureCase{"setComponentSwitchesACameraOff", "set component Overhead Camera.enabled false\n",
                    "expect camera Overhead", "the camera on 'Cab' draws (depth 0)"},
        FailureCase{"setComponentSprite", "set component Ui/Controls/Lamp Image.sprite lamp_green\n",
                    "expect sprite Ui/Controls/Lamp lamp_red", "lamp_green"},
        FailureCase{"slideRunsTheBinding", "slide Ui/Controls/Boom 0.25\n",
                    "expect localrotation Crane/Arm 0 0 0", "(15, 0, 0), 15 degrees away"},
        FailureCase{"dtSetsTheFrameTime", "set component Truck RigidBody.velocity 1,0,0\ndt 0.25\nframes 4\n",
                    "expect position Truck -10 0 0", "(-9, 0, 0)"}),
    [](const auto& c) { return std::string(c.param.name); });

// A command that cannot be carried out, and the reason given for it. The command is also part of
// the expected output, since the report repeats it before the reason.
struct RefusalCase {
    const char* line;
    const char* message;
};

// Failures print the command itself, which identifies the case; this list has no names of its own
// and gtest numbers its tests.
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.line;
}

class MachineRefusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MachineRefusals, EndTheRunWithOneLineSayingWhatWasWrong) {
    auto world = yard();
    ScriptRun run =
        runCapturing(*world, std::string("frames 1\n") + GetParam().line + "\nexpect count Cone 3\n");
    EXPECT_TRUE(run.result.error);
    // The report gives the line number, the command as written and then the reason, so a change to
    // the wording of any reason has to be made in the list below too.
    EXPECT_THAT(run.output, HasSubstr(fmt::format("line 2: script error: {}: {}\n", GetParam().line,
                                                  GetParam().message)));
    // The refusal itself is counted as the one failure.
    EXPECT_THAT(run.output, EndsWith("0 passed, 1 failed\n"));
}

// Indices start at 0, so [2] is refused on Crane, which has two BoxColliders, and so is size[3] on
// a list of three. A refused value is reported by type and field without the component's index:
// BoxCollider[1].size comes back as BoxCollider.size. The frame time has to be tested for being
// inside its range: nan compares false with everything, so a test for being below the minimum or
// above the maximum would let it through.
INSTANTIATE_TEST_SUITE_P(
    Yard, MachineRefusals,
    ::testing::Values(
        RefusalCase{"expect position Crane 1 2", "usage: expect position OBJ X Y Z [TOL]"},
        RefusalCase{"expect rotation Crane 0 x 0", "'x' is not a number"},
        RefusalCase{"expect scale Nowhere 1 1 1", "no object 'Nowhere'"},
        RefusalCase{"expect component Crane BoxCollider true", "'BoxCollider' is not TYPE[i].FIELD"},
        RefusalCase{"expect component Crane Collider.isTrigger true", "no component type 'Collider'"},
        RefusalCase{"expect component Crane BoxCollider[x].isTrigger true",
                    "'BoxCollider[x]' is not TYPE or TYPE[INDEX]"},
        RefusalCase{"expect component Crane BoxCollider[2].isTrigger true",
                    "'Crane' has no BoxCollider[2] (it has BoxCollider, BoxCollider)"},
        RefusalCase{
            "expect component Crane BoxCollider.weight 1",
            "BoxCollider has no field 'weight' (it has enabled, isTrigger, center, layer, mask, size)"},
        RefusalCase{"expect component Crane BoxCollider.isTrigger[0] true",
                    "BoxCollider.isTrigger[0] is not a list"},
        RefusalCase{"expect enabled Crane BoxCollider maybe", "'maybe' is not true or false"},
        RefusalCase{"expect enabled Cab RigidBody true", "'Cab' has no RigidBody (it has Camera)"},
        RefusalCase{"set component Crane BoxCollider.isTrigger maybe",
                    "BoxCollider.isTrigger cannot take 'maybe': expected a boolean, found a text"},
        RefusalCase{"set component Crane BoxCollider[1].size 1,2",
                    "BoxCollider.size cannot take '1,2': expected a list of 3 numbers, found a list"},
        RefusalCase{"set component Crane BoxCollider[1].size[3] 1",
                    "BoxCollider.size has 3 elements; [3] is past the end"},
        RefusalCase{"set component Crane BoxCollider.enabled maybe",
                    "BoxCollider.enabled takes true or false, not 'maybe'"},
        RefusalCase{"set component Truck RigidBody.constraints Frozen",
                    "RigidBody.constraints cannot take 'Frozen': expected \"None\", \"FreezePosition\" or "
                    "\"FreezeAll\", found \"Frozen\""},
        RefusalCase{"set component Ui/Controls/Lamp Image.sprite lamp_blue",
                    "Image.sprite cannot take 'lamp_blue': no sprite 'lamp_blue' among the scene's assets"},
        RefusalCase{"set component Crane/Arm DemoArm.slider Crane",
                    "DemoArm.slider cannot take 'Crane': object 'Crane' has no Slider"},
        RefusalCase{"set component Crane/Arm DemoArm.slider Nowhere",
                    "DemoArm.slider cannot take 'Nowhere': no object 'Nowhere' in the scene"},
        RefusalCase{"set component Crane BoxCollider.size", "usage: set component OBJ TYPE[i].FIELD VALUE"},
        RefusalCase{"expect camera Crane", "'Crane' has no Camera"},
        RefusalCase{"expect emitting Crane true", "'Crane' has no ParticleSystem"},
        RefusalCase{"expect sprite Crane lamp_red", "'Crane' has no Image"},
        RefusalCase{"expect count Cone many", "'many' is not a whole number"},
        RefusalCase{"slide Ui/Stowed/Winch 0.5",
                    "'Ui/Stowed/Winch' is not shown: the layer 'Ui/Stowed' is off"},
        RefusalCase{"slide Crane 0.5", "'Crane' has no Slider"},
        RefusalCase{"slide Ui/Controls/Boom high", "'high' is not a number"},
        RefusalCase{"dt 0", "the frame time must be a number of seconds from 0.0001 to 1, not 0"},
        RefusalCase{"dt -0.5", "the frame time must be a number of seconds from 0.0001 to 1, not -0.5"},
        RefusalCase{"dt nan", "the frame time must be a number of seconds from 0.0001 to 1, not nan"},
        RefusalCase{"dt soon", "the frame time must be a number of seconds from 0.0001 to 1, not soon"}));

// A write goes through the field's reader, then the component re-derives its state as after a
// scene read: a slider clamps (and, being no finger, runs no binding), an image clamps its fill,
// an asset by name is the scene's own instance, and a value the reader refuses changes nothing.
TEST(SetComponent, WritesAsSceneDataWouldAndKeepsTheComponentsRules) {
    auto world = yard();
    // The script starts right behind the opening bracket, so no blank first line shifts the line
    // numbers. It holds only writes and no expectations; the results are read from the components
    // in C++ below.
    ScriptRun run = runCapturing(*world, R"(set component Ui/Controls/Boom Slider.value 5
set component Ui/Controls/Lamp Image.fillAmount -2
set component Ui/Controls/Lamp Image.sprite lamp_green
set component Crane BoxCollider[1].isTrigger false
set component Crane BoxCollider[1].center 0,1,0
)");
    // Stops with the script's output if any write was refused, since the checks below would then
    // be reading untouched fields.
    ASSERT_TRUE(run.result.ok()) << run.output;
    // The written 5 ends up as 1, the top of the slider's range. The fill amount of -2 is likewise
    // raised to 0.
    EXPECT_FLOAT_EQ(componentAt<Slider>(*world, "Ui/Controls/Boom").value(), 1);
    EXPECT_EQ(componentAt<Image>(*world, "Ui/Controls/Lamp").fillAmount(), 0);
    EXPECT_EQ(componentAt<Image>(*world, "Ui/Controls/Lamp").sprite(),
              world->system<SharedAssets>()->sprite("lamp_green"));
    // The components are fetched once and read again after the second script, so both sets of
    // checks look at the same two boxes.
    const auto boxes = objectAt(*world, "Crane").getComponents<BoxCollider>();
    EXPECT_FALSE(boxes[1]->isTrigger);
    EXPECT_EQ(boxes[1]->center, Vec3(0, 1, 0));
    EXPECT_TRUE(boxes[0]->isTrigger == false && boxes[0]->center == Vec3(0, 0, 0)) << "only the second box";
    // The arm's own count of moves is read through a script and is still 0. The slide command does
    // run the binding, as the slideRunsTheBinding case shows, so the two ways of changing a slider
    // must stay distinct.
    EXPECT_THAT(runCapturing(*world, "expect component Crane/Arm DemoArm.moves 0\n").output,
                EndsWith("1 passed, 0 failed\n"))
        << "writing a slider's value runs none of its bindings";

    // Two numbers are too few for a vector of three. The write must be refused as a whole: x and y
    // may not change to 1 and 2 before the missing third number is noticed.
    run = runCapturing(*world, "set component Crane BoxCollider[1].center 1,2\n");
    EXPECT_TRUE(run.result.error);
    EXPECT_EQ(boxes[1]->center, Vec3(0, 1, 0)) << "a refused value leaves the field as it was";
}

TEST(SetComponent, ComesBeforeTheSettingsStoresSet) {
    auto world = yard();
    // This has the same shape as a settings write of KEY VALUE. The word component is matched
    // first, so the line is read as a set component command with too few arguments and refused,
    // and a script cannot store a setting under that key this way.
    ScriptRun run = runCapturing(*world, "set component 4\nexpect key component 4\n");
    EXPECT_TRUE(run.result.error) << "set component takes OBJ TYPE[i].FIELD VALUE";
    // Any other first word, here Level, goes to the settings store, and expect key reads the same
    // value back. This shows that the refusal above comes from the word component and not from the
    // form of the command.
    run = runCapturing(*world, "set Level 4\nexpect key Level 4\n");
    EXPECT_TRUE(run.result.ok()) << run.output;
}

}  // namespace
}  // namespace croc::test
