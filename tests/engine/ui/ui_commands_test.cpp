// The interface's script commands, as a headless session uses them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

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
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.find(part) != std::string::npos) out.push_back(e);
    return out;
}

const char* endScreen = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder", "fields": { "label": "end" } } ] },
  { "name": "EndCanvas", "components": [ { "type": "UiLayer" } ], "children": [
    { "name": "Restart", "components": [ { "type": "Button", "fields": {
        "onClick": [ { "target": "Logic", "op": "pingWith", "arg": 4 } ] } } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text", "fields": { "text": "Restart" } } ] } ] },
    { "name": "Score", "components": [ { "type": "Text", "fields": { "text": "250" } } ] },
    { "name": "Meter", "components": [ { "type": "Slider", "fields": { "value": 0.25 } } ] },
    { "name": "Star", "components": [ { "type": "Image", "fields": { "fillAmount": 0.5 } } ] },
    { "name": "List", "components": [ { "type": "Scrollbar", "fields": { "value": 0.745 } } ] },
    { "name": "Left", "components": [ { "type": "Button", "fields": {
        "onDown": [ { "target": "Logic", "op": "say", "arg": "left on" } ],
        "onUp": [ { "target": "Logic", "op": "say", "arg": "left off" } ] } } ] } ] }
]})";

class UiScript : public ::testing::Test {
  protected:
    void SetUp() override {
        WorldOptions options;
        options.modules.push_back(typesModule(&registerUiTypes));
        world = worldWithScene(endScreen, std::move(options));
        world->frame();
        takeEvents();
    }
    // Runs `script`, keeping what the runner printed.
    ScriptRunner::Result run(const std::string& script) {
        char* buffer = nullptr;
        std::size_t size = 0;
        std::FILE* out = open_memstream(&buffer, &size);
        ScriptRunner runner(*world, out);
        ScriptRunner::Result result = runner.runText(script);
        std::fclose(out);
        printed.assign(buffer, size);
        std::free(buffer);
        return result;
    }

    std::unique_ptr<World> world;
    std::string printed;
};

TEST_F(UiScript, ExpectationsReadWhatTheInterfaceShows) {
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
    EXPECT_EQ(result.passed, 2) << "the run stops at the refused click";
    EXPECT_THAT(printed,
                HasSubstr("line 3: script error: click EndCanvas/Restart: 'EndCanvas/Restart' does not take "
                          "the press: its layer is hidden"));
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
        SetUp();
        c.make(*world);
        auto result = run("expect clickable EndCanvas/Restart true\nclick EndCanvas/Restart\n");
        EXPECT_TRUE(result.error) << c.why;
        EXPECT_EQ(result.failed, 1) << c.why;
        EXPECT_THAT(printed, HasSubstr(std::string("found false (") + c.why + ")"));
        EXPECT_THAT(printed, HasSubstr(std::string("does not take the press: ") + c.why));
    }
}

TEST_F(UiScript, HeldButtonsThroughTheButtonAndThroughTheirOperations) {
    auto result = run(R"(hold EndCanvas/Left
frames 2
release EndCanvas/Left
down Logic:Recorder ping
up Recorder deactivateSelf
expect active Logic false
)");
    EXPECT_TRUE(result.ok()) << printed;
    EXPECT_THAT(containing(takeEvents(), "end s"),
                ElementsAre("end say left on", "end say left off", "end still running"));
}

TEST_F(UiScript, NamesThatDoNotFitAreScriptErrors) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"click EndCanvas/Score", "'EndCanvas/Score' has no Button"},
        {"click Nowhere", "no object 'Nowhere'"},
        {"expect value EndCanvas/Score 1", "has no Slider, Scrollbar or Image"},
        {"expect layer EndCanvas/Score on", "'EndCanvas/Score' has no UiLayer"},
        {"expect text EndCanvas/Meter 1", "'EndCanvas/Meter' has no Text"},
        {"down Recorder nothing", "Recorder has no operation 'nothing'"},
        {"click", "usage: click OBJ"},
    };
    for (const Case& c : cases) {
        auto result = run(c.line);
        EXPECT_TRUE(result.error) << c.line;
        EXPECT_THAT(printed, HasSubstr(c.message)) << c.line;
    }
}

}  // namespace
}  // namespace croc::test
