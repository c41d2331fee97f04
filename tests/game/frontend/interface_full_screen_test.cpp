// F5 toggles full screen: from a window to the display's resolution, from full
// screen to a 1280 x 720 window; and the interface behaviours driven from a
// headless script.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/app.hpp"
#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/image.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

// The option is the only object, so nothing else in the scene can answer a key or change the
// resolution.
const char* optionScene =
    R"({ "objects": [ { "name": "Options", "components": [ { "type": "FullScreenOption" } ] } ] })";

class FullScreen : public ::testing::Test {
  protected:
    // The systems are looked up once the world exists, and the first frame then starts the option,
    // so the first key press of a test already finds it running.
    void SetUp() override {
        app = world->system<croc::App>();
        input = world->system<croc::Input>();
        world->frame();
    }
    // The key is queued first and the frame then lets the option read it. On return the effect of
    // the press can be checked directly.
    void press(const char* key) {
        input->pressKey(key);
        world->frame();
    }

    std::unique_ptr<croc::World> world = croc::test::worldWithScene(optionScene, croc::WorldOptions{});
    // Both pointers refer to systems of the world above and are not owned here. They are usable
    // only while that world lives.
    croc::App* app = nullptr;
    croc::Input* input = nullptr;
};

TEST_F(FullScreen, F5InAWindowFillsTheDisplayAndF5AgainGivesTheWindowBack) {
    app->setDisplayResolution({2560, 1440});
    // The starting window differs from 1280 x 720 on purpose: the second F5 must give that fixed
    // size, not the size the window had before.
    app->setResolution(1024, 768, false);
    press("F5");
    EXPECT_TRUE(app->fullScreen());
    EXPECT_EQ(app->resolution(), (croc::Resolution{2560, 1440}));
    world->frames(10);  // a key shows on one frame only
    EXPECT_TRUE(app->fullScreen());
    press("F5");
    EXPECT_FALSE(app->fullScreen());
    EXPECT_EQ(app->resolution(), (croc::Resolution{1280, 720}));
    // The third press starts from the 1280 x 720 window and still reaches 2560 x 1440, so the
    // target is the display's size and not a remembered one.
    press("F5");
    EXPECT_TRUE(app->fullScreen());
    EXPECT_EQ(app->resolution(), (croc::Resolution{2560, 1440}));
}

TEST_F(FullScreen, FromFullScreenAtAnySizeF5GivesA1280By720Window) {
    // Full screen is set directly, without F5. The option must therefore decide by the app's
    // present state and not by counting its own presses.
    app->setResolution(1600, 900, true);
    press("F5");
    EXPECT_FALSE(app->fullScreen());
    EXPECT_EQ(app->resolution(), (croc::Resolution{1280, 720}));
}

TEST_F(FullScreen, OtherKeysChangeNothing) {
    // The lower-case "f5" is in the list because key names are matched with their case.
    for (const char* key : {"F4", "F6", "f5", "Escape"})
        press(key);
    EXPECT_FALSE(app->fullScreen());
    EXPECT_EQ(app->resolution(), (croc::Resolution{1280, 720}));
}

TEST_F(FullScreen, AnInactiveOptionIgnoresF5) {
    objectAt(*world, "Options").setActive(false);
    press("F5");
    EXPECT_FALSE(app->fullScreen());
}

// A headless session over a small end screen with a loading bar and the option.
TEST(InterfaceScript, TheBehavioursAnswerAScriptAsAPlayerWouldSeeThem) {
    // The end pictures start as the opposite of what a stored 1 calls for, so both have to change.
    // The loading layer starts switched off, which keeps its bar at 0 through the script's 2 s
    // wait.
    auto world = croc::test::worldWithScene(R"({
      "assets": { "sprites": { "normal": {}, "pressed": {} } },
      "objects": [
        { "name": "Options", "components": [ { "type": "FullScreenOption" } ] },
        { "name": "End", "components": [
            { "type": "endcanvas", "fields": { "imageFailed": "End/Failed", "imageComplete": "End/Complete" } } ],
          "children": [ { "name": "Failed" }, { "name": "Complete", "active": false } ] },
        { "name": "Loading", "components": [ { "type": "UiLayer", "enabled": false } ], "children": [
            { "name": "Bar", "components": [ { "type": "Image" } ] },
            { "name": "Next", "components": [ { "type": "Image", "fields": { "sprite": "normal" } },
                                              { "type": "Button" } ] } ] },
        { "name": "Logic", "components": [
            { "type": "loadingfill", "fields": { "panelim": "Loading/Bar", "poi": "Loading" } },
            { "type": "btnimagescrp", "fields": { "a": "Loading/Next", "image1": "normal", "imag2": "pressed" } } ] }
      ] })",
                                            croc::WorldOptions{});
    char* buffer = nullptr;
    std::size_t size = 0;
    // The stream writes into memory that it allocates and enlarges itself. The buffer and size
    // become dependable only once the stream is flushed or closed.
    std::FILE* out = open_memstream(&buffer, &size);
    croc::ScriptRunner runner(*world, out);
    // The key is set before the first frame because the end screen reads it only on starting. The
    // script holds six expect lines, two each for active, resolution and value, which is the count
    // checked below. It stops 0.25 s after the press, inside the half second of the pressed
    // picture.
    const auto result = runner.runText(R"(set winorretry 1
frames 1
expect active End/Failed false
expect active End/Complete true
key F5
frames 1
expect resolution 1920 1080 full
key F5
frames 1
expect resolution 1280 720 window
expect value Loading/Bar 0
wait 2
expect value Loading/Bar 0
press Logic:btnimagescrp ondown
wait 0.25
)");
    // Closing comes before the text is read, so everything the runner printed is in the buffer.
    // The string then takes a copy, and the buffer can be freed.
    std::fclose(out);
    const std::string output(buffer, size);
    std::free(buffer);  // NOLINT: allocated by open_memstream
    EXPECT_TRUE(result.ok()) << output;
    EXPECT_EQ(result.passed, 6) << output;
    // The script has no line for a sprite's name, so the picture is checked here. A longer last
    // wait would bring the normal one back.
    EXPECT_EQ(componentAt<croc::Image>(*world, "Loading/Next").sprite()->name, "pressed");
}

}  // namespace
}  // namespace croc::game::test
