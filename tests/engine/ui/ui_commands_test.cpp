// The interface's script commands, as a headless session uses them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/input.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_types.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The events whose text contains `part`.
std::vector<std::string> containing(const std::vector<std::string>& events, const std::string& part) {
    // Order is kept, so the result can still be checked as a sequence after frames have added
    // other events in between.
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

// Every element has its own place on the 1280 x 720 layer, as a real screen lays them out.
const char* endScreen = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "end" } } ] },
  { "name": "EndCanvas", "components": [ { "type": "UiLayer" } ], "children": [
    { "name": "Restart", "components": [ { "type": "Button", "fields": { "x": 100, "y": 600,
        "onClick": [ { "target": "Logic", "op": "pingWith", "arg": 4 } ] } } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text", "fields": {
          "x": 100, "y": 600, "text": "Restart" } } ] } ] },
    { "name": "Score", "components": [ { "type": "Text", "fields": { "y": 500, "text": "250" } } ] },
    { "name": "Meter", "components": [ { "type": "Slider", "fields": { "y": 400, "value": 0.25 } } ] },
    { "name": "Star", "components": [ { "type": "Image", "fields": { "y": 300, "fillAmount": 0.5 } } ] },
    { "name": "List", "components": [ { "type": "Scrollbar", "fields": { "y": 200, "value": 0.745 } } ] },
    { "name": "Left", "components": [ { "type": "Button", "fields": { "x": 600, "y": 100,
        "onDown": [ { "target": "Logic", "op": "say", "arg": "left on" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "left off" } ] } } ] } ] },
  { "name": "Popup", "components": [ { "type": "UiLayer", "enabled": false, "fields": { "sortOrder": 1 } } ], "children": [
    { "name": "Sheet", "components": [ { "type": "Image", "fields": {
        "x": 0, "y": 0, "width": 400, "height": 720 } } ] },
    { "name": "Close", "components": [ { "type": "Button", "fields": { "x": 20, "y": 20,
        "onClick": [ { "target": "Logic", "op": "say", "arg": "close" } ] } } ] },
    { "name": "Far", "components": [ { "type": "Button", "fields": { "x": 1400, "y": 20 } } ] } ] }
]})";

// Holds a world with endScreen loaded and the text printed by the latest run(). Each run()
// replaces that text, while the world keeps its state from one run to the next until SetUp() is
// called again.
class UiScript : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldOptions options;
        // endScreen names UI component types, so they have to be registered before the scene is
        // read.
        options.modules.push_back(typesModule(&registerUiTypes));
        world = worldWithScene(endScreen, std::move(options));
        world->frame();
        // Start-up events are dropped here so that the tests can compare complete event lists.
        takeEvents();
    }
    // Runs `script`, keeping what the runner printed.
    ScriptRunner::Result run(const std::string& script) {
        char* buffer = nullptr;
        std::size_t size = 0;
        // open_memstream gives a stream that writes into a buffer it allocates and grows itself.
        // The buffer pointer and size can be relied on only after a flush or close.
        std::FILE* out = open_memstream(&buffer, &size);
        ScriptRunner runner(*world, out);
        ScriptRunner::Result result = runner.runText(script);
        // Closing comes before the read below, because it writes out what is pending and sets the
        // final buffer and size.
        std::fclose(out);
        // The text is copied by its size into the string first, since the buffer belongs to the
        // caller and is freed on the next line.
        printed.assign(buffer, size);
        std::free(buffer);
        return result;
    }

    std::unique_ptr<World> world;
    std::string printed;
};

TEST_F(UiScript, ExpectationsReadWhatTheInterfaceShows) {
    // "expect value" reads whichever element it finds: the slider's value, the image's fill amount
    // or the scrollbar's value. The optional last number is a tolerance: 0.745 differs from 0.74
    // by 0.005, which is within 0.01.
    auto result = run(R"(
expect text EndCanvas/Score 250
expect text EndCanvas/Restart Restart    # a button's label sits on a child
expect value EndCanvas/Meter 0.25
expect value EndCanvas/Star 0.5
expect value EndCanvas/List 0.74 0.01
expect layer EndCanvas on
expect clickable EndCanvas/Restart true
)");
    EXPECT_TRUE(result.ok()) << printed;
    // One pass is counted for each of the seven expectations; the blank first line of the script
    // counts for nothing.
    EXPECT_EQ(result.passed, 7);
    EXPECT_EQ(result.failed, 0);
}

TEST_F(UiScript, AClickRunsTheBindingsAndAFailedExpectationSaysWhatItFound) {
    auto result = run(R"(click EndCanvas/Restart
expect text EndCanvas/Score 300
expect value EndCanvas/Meter 0.3
expect layer EndCanvas off
expect clickable EndCanvas/Restart false
)");
    EXPECT_THAT(takeEvents(), ElementsAre("end ping 4"));
    // A failed expectation is not a script error: the run goes on, and all four expectations are
    // evaluated and counted as failed.
    EXPECT_FALSE(result.error) << printed;
    EXPECT_EQ(result.passed, 0);
    EXPECT_EQ(result.failed, 4);
    EXPECT_THAT(printed, HasSubstr("line 2: expect text EndCanvas/Score 300 failed: found \"250\""));
    EXPECT_THAT(printed, HasSubstr("line 3: expect value EndCanvas/Meter 0.3 failed: found 0.25"));
    EXPECT_THAT(printed, HasSubstr("line 4: expect layer EndCanvas off failed: found on"));
    EXPECT_THAT(printed, HasSubstr("failed: found true"));
}

TEST_F(UiScript, AHiddenLayerRefusesTheClickAsAScriptError) {
    world->findPath("EndCanvas")->getComponent<UiLayer>()->setEnabled(false);
    auto result = run(R"(expect clickable EndCanvas/Restart false
expect layer EndCanvas off
click EndCanvas/Restart
expect layer EndCanvas off
)");
    EXPECT_TRUE(result.error);
    // The fourth line would also have passed, so a count of 2 and not 3 proves that nothing after
    // the refused click ran.
    EXPECT_EQ(result.passed, 2) << "the run stops at the refused click";
    EXPECT_THAT(printed,
                HasSubstr("line 3: script error: click EndCanvas/Restart: 'EndCanvas/Restart' does not take "
                          "the press: its layer is hidden"));
    // The refused click leaves no trace in the Recorder, so its binding was not run.
    EXPECT_THAT(takeEvents(), ::testing::IsEmpty());
}

TEST_F(UiScript, RefusalsNameWhy) {
    struct Case {
        std::function<void(World&)> make;
        const char* why;
    };
    const Case cases[] = {
        {[](World& w) { w.findPath("EndCanvas/Restart")->setActive(false); }, "its object is inactive"},
        {[](World& w) { w.findPath("EndCanvas/Restart")->getComponent<Button>()->setInteractable(false); },
         "the button is not interactable"},
        {[](World& w) { w.findPath("EndCanvas/Restart")->getComponent<Button>()->setEnabled(false); },
         "the button is disabled"},
    };
    for (const Case& c : cases) {
        // Starts each case from a fresh world, so only one reason for refusal is in force at a
        // time.
        SetUp();
        c.make(*world);
        // The first line fails and the run continues; the click then ends it with an error. One
        // run therefore shows the reason in both kinds of message.
        auto result = run("expect clickable EndCanvas/Restart true\nclick EndCanvas/Restart\n");
        EXPECT_TRUE(result.error) << c.why;
        // The script error is not added to the failed count, which holds only the expectation.
        EXPECT_EQ(result.failed, 1) << c.why;
        EXPECT_THAT(printed, HasSubstr(std::string("found false (") + c.why + ")"));
        EXPECT_THAT(printed, HasSubstr(std::string("does not take the press: ") + c.why));
    }
}

TEST_F(UiScript, AHeldButtonIsHeldByItsFingerUntilReleased) {
    auto result = run(R"(hold EndCanvas/Left
expect held EndCanvas/Left true
frames 2
expect held EndCanvas/Left true
release EndCanvas/Left
expect held EndCanvas/Left false
)");
    EXPECT_TRUE(result.ok()) << printed;
    // The filter "end s" keeps the "end say" events and passes over the frame events. Each binding
    // appears once, although the finger stayed down for two frames.
    EXPECT_THAT(containing(takeEvents(), "end s"), ElementsAre("end say left on", "end say left off"));
}

TEST_F(UiScript, ACoveredOrOffScreenButtonRefusesTheClickNamingWhy) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Restart's middle is (180, 620), inside Sheet's 0..400 x 0..720. Far starts at (1400, 20) and
    // measures 160 x 40 by default, so its middle is 1400 + 80 = 1480 and 20 + 20 = 40, past the
    // right edge at 1280.
    const Case cases[] = {
        {"click EndCanvas/Restart",
         "'EndCanvas/Restart' is covered by Image 'Popup/Sheet' (layer 'Popup', sortOrder 1)"},
        {"hold EndCanvas/Restart", "'EndCanvas/Restart' is covered by Image 'Popup/Sheet'"},
        {"click Popup/Far",
         "'Popup/Far' is off screen: its middle (1480, 40) is outside the 1280 x 720 screen"},
    };
    // Popup is loaded disabled and covers nothing until it is shown here. Its sortOrder of 1 puts
    // it above EndCanvas.
    world->findPath("Popup")->getComponent<UiLayer>()->setEnabled(true);
    // The cases can share one world because a refused command runs no binding.
    for (const Case& c : cases) {
        auto result = run(c.line);
        EXPECT_TRUE(result.error) << c.line;
        EXPECT_THAT(printed, HasSubstr(std::string("script error: ") + c.line + ": " + c.message)) << printed;
        EXPECT_THAT(takeEvents(), ::testing::IsEmpty()) << c.line << ": nothing ran";
    }
    // What lies on top takes the click; what it covered is reached directly only by invoke.
    auto result = run("click Popup/Close\ninvoke EndCanvas/Restart onClick\n");
    // Close's middle, (100, 40), lies inside Sheet's rectangle too, yet the click reaches it:
    // Close comes after Sheet in the same layer.
    EXPECT_TRUE(result.ok()) << printed;
    EXPECT_THAT(containing(takeEvents(), "end "), ElementsAre("end say close", "end ping 4"));
}

TEST_F(UiScript, AFingerOnAButtonPressesItAndElsewhereIsATouchOfTheGame) {
    // Restart's middle is (180, 620) on a 1280 x 720 screen.
    auto result = run(R"(touch begin 180 620
frames 1
touch end 180 620
frames 1
touch begin 900 300
frames 1
)");
    EXPECT_TRUE(result.ok()) << printed;
    // One begin and one end on the same button make one click, so onClick runs once.
    EXPECT_THAT(containing(takeEvents(), "ping"), ElementsAre("end ping 4"));
    const Input& input = *world->system<Input>();
    // Only the second finger is still down. The assertion ends the test here on a wrong count,
    // before touch(0) is read.
    ASSERT_EQ(input.touchCount(), 1) << "the finger on the button never reached the game";
    EXPECT_EQ(input.touch(0).position, Vec2(900, 300));
}

TEST_F(UiScript, AHeldButtonAndADragAtOnce) {
    // Left's middle is (680, 120): finger 1 holds it while finger 0 drags on open ground.
    auto result = run(R"(touch begin 680 120 1
touch begin 900 300
frames 1
touch move 950 300
frames 1
expect held EndCanvas/Left true
touch end 950 300
touch end 680 120 1
frames 1
expect held EndCanvas/Left false
)");
    EXPECT_TRUE(result.ok()) << printed;
    // Left goes down once and up once: the other finger's move and end do not release it, because
    // each finger is followed by its own number.
    EXPECT_THAT(containing(takeEvents(), "end s"), ElementsAre("end say left on", "end say left off"));
}

TEST_F(UiScript, NamesThatDoNotFitAreScriptErrors) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Each line is a complete script that must end in an error. The two finger rows fail
    // differently: "-1" is read as a number and then refused for its range, while "one" is not a
    // number at all.
    const Case cases[] = {
        {"click EndCanvas/Score", "'EndCanvas/Score' has no Button"},
        {"click Nowhere", "no object 'Nowhere'"},
        {"expect value EndCanvas/Score 1", "has no Slider, Scrollbar or Image"},
        {"expect layer EndCanvas/Score on", "'EndCanvas/Score' has no UiLayer"},
        {"expect text EndCanvas/Meter 1", "'EndCanvas/Meter' has no Text"},
        {"click", "usage: click OBJ"},
        {"release EndCanvas/Left", "no finger holds 'EndCanvas/Left'"},
        {"invoke EndCanvas/Restart onPress", "'onPress' is not onClick, onDown or onUp"},
        {"touch begin 1 2 -1", "finger -1 is not 0 or more"},
        {"touch begin 1 2 one", "'one' is not a whole number"},
    };
    for (const Case& c : cases) {
        auto result = run(c.line);
        EXPECT_TRUE(result.error) << c.line;
        // Only a part of the message is compared, so a row need not spell out the line number and
        // the command.
        EXPECT_THAT(printed, HasSubstr(c.message)) << c.line;
    }
}

}  // namespace
}  // namespace croc::test
