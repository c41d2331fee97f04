// `croc play` in a virtual display: each test runs the program under
// xvfb-run on the window fixture (a camera, a spotted green box standing in
// for the crocodile, an interface layer with a meter image and buttons) or on
// the controls fixture (a slider and key-bound machine buttons) and looks at
// what a player would see in its screenshots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/croc/commands.hpp"
#include "tests/support/shell.hpp"

#ifdef CROC_WINDOW
#include <stb_image.h>
#endif

namespace croc::test {
namespace {

using ::testing::HasSubstr;

const std::string fixture = CROC_SOURCE_DIR "/tests/fixtures/window";
const std::string controls = CROC_SOURCE_DIR "/tests/fixtures/controls";

TEST(CrocPlay, ABadSizeIsRefusedBeforeAnyWindowOpens) {
    Outcome run = shell(std::string(CROC_BINARY) + " play --fresh --size 12 --scenes " + fixture);
    EXPECT_EQ(run.code, 2);
    EXPECT_THAT(run.output, HasSubstr("--size wants WxH"));
}

TEST(CrocPlay, WithoutADisplayItSaysSoAndExits) {
    if (!app::playAvailable()) GTEST_SKIP() << "croc play is not in this build (no SDL2, OpenGL or imgui)";
    Outcome run = shell("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(CROC_BINARY) +
                        " play --fresh --frames 1 --scenes " + fixture);
    EXPECT_EQ(run.code, app::noWindowExitCode);
    EXPECT_THAT(run.output, HasSubstr("croc play: no display"));
}

#ifdef CROC_WINDOW

struct Rgb {
    int r, g, b;
};
std::ostream& operator<<(std::ostream& out, Rgb p) {
    return out << "rgb(" << p.r << ", " << p.g << ", " << p.b << ")";
}

class Picture {
  public:
    explicit Picture(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width_, &height_, &channels, 3);
        if (data == nullptr) return;
        pixels_.assign(data, data + static_cast<std::size_t>(width_) * height_ * 3);
        stbi_image_free(data);
    }
    bool loaded() const { return !pixels_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    // x from the left, y from the top, in window pixels.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    // The share of pixels in the box [x0, x1) x [y0, y1) for which `test` holds.
    double share(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        int hits = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                hits += test(at(x, y)) ? 1 : 0;
        return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
    }
    const std::vector<unsigned char>& pixels() const { return pixels_; }

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> pixels_;
};

std::function<bool(Rgb)> near(Rgb want, int tolerance = 8) {
    return [=](Rgb p) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    };
}

// The crocodile's skin, lit or in shadow, spotted or not: green well above red and blue.
bool crocodileGreen(Rgb p) {
    return p.g > 25 && p.g > p.r * 3 / 2 && p.g > p.b * 4 / 3;
}

const Rgb meterColour{230, 26, 153};     // [0.9, 0.1, 0.6]
const Rgb horizonColour{140, 189, 235};  // the sky low down, which the fog fades into
const Rgb zenithColour{66, 117, 209};    // the sky straight up
const Rgb bannerColour{41, 43, 51};      // the simulated banner strip

// A colour of the sky's gradient: each channel between the zenith's and the horizon's.
bool skyBlue(Rgb p) {
    const auto within = [](int v, int low, int high) { return v >= low - 6 && v <= high + 6; };
    return within(p.r, zenithColour.r, horizonColour.r) && within(p.g, zenithColour.g, horizonColour.g) &&
           within(p.b, zenithColour.b, horizonColour.b);
}

class PlayWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is missing: the window tests need Debian's xvfb package (tools/deps.sh "
                            "--window)";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("croc_play_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // `croc play` on a fixture in a 1280 x 720 virtual screen, with `script` (when not empty).
    // Under the sanitizers the program's leak check is off: the window's system libraries
    // (SDL's desktop-bus connection, the X11 libraries SDL unloads at quit) keep memory past
    // the end that LeakSanitizer would report; the window's own code is leak-checked by the
    // in-process tests beside this file.
    Outcome play(const std::string& script, const std::string& options, const std::string& scenes = fixture) {
        std::string command = "xvfb-run -a -n " +
                              std::to_string(100 + ::getpid() % 20000) +  // apart from parallel tests
                              " -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy "
                              "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                              std::string(CROC_BINARY) + " play --fresh --size 1280x720 --scenes " + scenes;
        if (!script.empty()) {
            std::ofstream(file("session.croc")) << script;
            command += " --script " + file("session.croc");
        }
        return shell(command + " " + options);
    }

    std::filesystem::path dir_;
};

TEST_F(PlayWindow, TheScreenshotShowsTheSceneAndTheInterface) {
    Outcome run = play("", "--frames 5 --screenshot " + file("view.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    Picture p(file("view.png"));
    ASSERT_TRUE(p.loaded()) << run.output;
    ASSERT_EQ(p.width(), 1280);
    ASSERT_EQ(p.height(), 720);

    // The meter image (layer rectangle x 40, y 640, 300 x 40, y up) filled to one half.
    EXPECT_GT(p.share(44, 44, 186, 76, near(meterColour)), 0.95);
    EXPECT_LT(p.share(196, 44, 336, 76, near(meterColour)), 0.02);
    // The crocodile fills the middle of the view.
    EXPECT_GT(p.share(600, 330, 680, 390, crocodileGreen), 0.9);
    EXPECT_LT(p.share(0, 0, 1280, 720, crocodileGreen), 0.2);
    // Sky above the horizon: the fog's colour just over the ground's far edge, deepening to the
    // zenith's blue up the view, row by row.
    EXPECT_TRUE(near(horizonColour, 12)(p.at(640, 225))) << p.at(640, 225);
    for (int y = 225; y > 0; y -= 25) {
        EXPECT_TRUE(skyBlue(p.at(640, y))) << y << ": " << p.at(640, y);
        EXPECT_LE(p.at(640, y - 25).r, p.at(640, y).r) << y;
    }
    EXPECT_LT(p.at(640, 0).r, p.at(640, 225).r - 20) << p.at(640, 0);
    // The button that is not interactable greyed out (its orange is gone).
    EXPECT_EQ(p.share(44, 604, 236, 676, near({255, 140, 0}, 30)), 0.0);
    EXPECT_GT(p.share(1004, 604, 1196, 676, near({26, 77, 230}, 10)), 0.8);  // the blue button

    // Not a blank or black frame.
    std::set<int> colours;
    long long sum = 0;
    for (std::size_t i = 0; i + 2 < p.pixels().size(); i += 3) {
        colours.insert(p.pixels()[i] >> 4 << 8 | p.pixels()[i + 1] >> 4 << 4 | p.pixels()[i + 2] >> 4);
        sum += p.pixels()[i] + p.pixels()[i + 1] + p.pixels()[i + 2];
    }
    EXPECT_GT(colours.size(), 30u);
    EXPECT_GT(sum / static_cast<long long>(p.pixels().size()), 60);
}

// A road far longer than the fog's reach, all of whose corners lie deep in the fog: the road
// under the eye is its own dark grey, and only its far end fades into the sky.
TEST_F(PlayWindow, FogGoesByEachPointsDistanceNotItsFacesCorners) {
    Outcome run = play("", "--start road --frames 5 --screenshot " + file("road.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    Picture p(file("road.png"));
    ASSERT_TRUE(p.loaded()) << run.output;
    const auto roadGrey = [](Rgb c) { return c.r < 90 && c.g < 90 && c.b < 100; };
    EXPECT_GT(p.share(200, 560, 1080, 710, roadGrey), 0.98) << p.at(640, 650);
    EXPECT_GT(p.at(640, 262).b, p.at(640, 650).b + 20) << p.at(640, 262);
}

// The shipped game, as a player reaches it: the splash, the main menu's buttons,
// then clicks through to the first hunt level, where the crocodile stands in view.
TEST_F(PlayWindow, TheShippedMenuAndAHuntLevelShowTheirButtonsAndTheCrocodile) {
    const std::string session =
        "frames 400\n"
        "expect scene menu\n"
        "screenshot " +
        file("menu.png") +
        "\n"
        "mouse click 640 345\nframes 60\n"  // Play
        "mouse click 640 505\nframes 60\n"  // Crocodile hunt
        "mouse click 380 380\nframes 60\n"  // the village
        "mouse click 480 120\nframes 60\n"  // the crocodile
        "mouse click 220 460\nwait 8\n"     // level 1
        "expect scene gamplay\n"
        "mouse click 1228 668\nframes 30\n"  // close the interstitial
        "mouse click 640 225\nwait 5\n"      // dismiss the instructions
        "screenshot " +
        file("hunt.png") + "\n";
    std::ofstream(file("shipped.croc")) << session;
    Outcome run = shell("xvfb-run -a -n " + std::to_string(100 + ::getpid() % 20000) +
                        " -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy "
                        "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                        std::string(CROC_BINARY) +
                        " play --fresh --size 1280x720 --scenes " CROC_SOURCE_DIR "/scenes --script " +
                        file("shipped.croc") + " --frames 1");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("2 passed, 0 failed"));

    Picture menu(file("menu.png"));
    ASSERT_TRUE(menu.loaded());
    // The PLAY button: one colour over its rectangle, unlike the background beside it.
    const Rgb play = menu.at(560, 345);
    EXPECT_GT(menu.share(525, 335, 755, 415, near(play, 12)), 0.7);
    EXPECT_FALSE(near(play, 12)(menu.at(300, 400)));
    Picture hunt(file("hunt.png"));
    ASSERT_TRUE(hunt.loaded());
    EXPECT_GT(hunt.share(610, 330, 670, 440, crocodileGreen), 0.5)
        << "the crocodile in the middle of the view";
}

TEST_F(PlayWindow, AClickOnAButtonsRectangleRunsItsBinding) {
    Outcome run = play(R"(frames 2
mouse click 1100 80
frames 2
expect field DemoLamp.blinks 1
# down on the button, up away from it: no click
mouse down 1100 80
mouse up 600 500
frames 2
expect field DemoLamp.blinks 1
# held still, then let go over it: a click
mouse down 1010 50
frames 3
expect field DemoLamp.blinks 1
mouse up 1190 110
frames 1
expect field DemoLamp.blinks 2
# the empty screen and the locked button take nothing
mouse click 640 200
mouse click 140 80
frames 2
expect field DemoLamp.blinks 2
)",
                       "--frames 1");
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("lamp off"));
    EXPECT_THAT(run.output, HasSubstr("5 passed, 0 failed"));
}

TEST_F(PlayWindow, ADragTurnsTheTouchCamera) {
    Outcome run = play("frames 2\nscreenshot " + file("before.png") +
                           "\nexpect field AnotherCamera.x 0\n"
                           "mouse drag 600 360 640 360 10\n"
                           "expect field AnotherCamera.x 200 0.01\n"
                           "expect field AnotherCamera.y 17\n"
                           "screenshot " +
                           file("after.png") + "\n",
                       "--frames 1");
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("3 passed, 0 failed"));
    Picture before(file("before.png"));
    Picture after(file("after.png"));
    ASSERT_TRUE(before.loaded() && after.loaded());
    // Orbiting its target, the camera still has the crocodile in the middle; the rest of the view moved.
    EXPECT_GT(after.share(610, 340, 670, 380, crocodileGreen), 0.9);
    int changed = 0;
    for (std::size_t i = 0; i < before.pixels().size(); ++i)
        changed += std::abs(before.pixels()[i] - after.pixels()[i]) > 24 ? 1 : 0;
    EXPECT_GT(changed, static_cast<int>(before.pixels().size() / 100));
}

TEST_F(PlayWindow, KeysDriveTheJoystickSprintAndPauseAndTheAdClosesWithItsButton) {
    Outcome run = play(
        "keyboard down W\nkeyboard down D\nframes 1\n"
        "expect axes 0.7071 0.7071 0.001\n"
        "keyboard up W\nframes 1\nexpect axes 1 0\n"
        "keyboard up D\nkeyboard down Left\nframes 1\nexpect axes -1 0\n"
        "keyboard up Left\nframes 1\nexpect axes 0 0\n"
        "keyboard down \"Left Shift\"\nframes 1\nexpect sprint held\n"
        "keyboard up \"Left Shift\"\nframes 1\nexpect sprint released\n"
        // The simulated SDK loads its ads after two seconds; the pause shows one.
        "wait 2.5\nexpect layer PauseCanvas off\n"
        "keyboard tap Escape\nframes 2\n"
        "expect layer PauseCanvas on\nexpect timescale 0.000001\nexpect ad showing interstitial\n"
        "screenshot " +
            file("ad.png") +
            "\n"
            // A click beside the close button does nothing; on it, it finishes the ad.
            "mouse click 640 360\nframes 2\nexpect ad showing interstitial\n"
            "mouse click 1228 668\nframes 2\nexpect ad showing none\nexpect banner shown\n",
        "--frames 1 --screenshot " + file("paused.png"));
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("13 passed, 0 failed"));
    Picture ad(file("ad.png"));
    Picture paused(file("paused.png"));
    ASSERT_TRUE(ad.loaded() && paused.loaded());
    // The full-screen ad darkens everything but its close button in the top-right corner.
    EXPECT_EQ(ad.share(600, 330, 680, 390, crocodileGreen), 0.0);
    EXPECT_GT(ad.share(0, 400, 1280, 720, [](Rgb p) { return p.r + p.g + p.b < 120; }), 0.95);
    EXPECT_TRUE(near({217, 217, 224}, 12)(ad.at(1206, 52)));
    // Closed, it leaves the pause layer and the banner strip at the top centre.
    EXPECT_TRUE(near(bannerColour, 6)(paused.at(420, 30)));
    EXPECT_TRUE(skyBlue(paused.at(300, 30))) << paused.at(300, 30);
    EXPECT_GT(paused.share(44, 44, 186, 76, near(meterColour)), 0.95);
}

// The controls fixture: the Throttle slider over x 240..1040 (800 pixels), the held
// buttons Boom (Q), Bucket (E) and Brake (no key), Horn (a click on Space) and Boost
// (Left Shift), each blinking the lamp from its bindings.
TEST_F(PlayWindow, AMouseDragsTheSliderAndKeysHoldTheirButtonsWithTheMouse) {
    Outcome run = play(
        "frames 2\n"
        "# the slider follows the mouse to 3/4 of its width; the camera does not turn\n"
        "mouse drag 300 640 840 640 10\n"
        "expect value Ui/Throttle 0.75 0.00125\n"
        "expect field AnotherCamera.x 0\n"
        "# two keys and the mouse hold three buttons at once\n"
        "keyboard down Q\nkeyboard down E\nmouse down 1000 140\nframes 1\n"
        "expect held Ui/Boom true\nexpect held Ui/Bucket true\nexpect held Ui/Brake true\n"
        "screenshot " +
            file("held.png") +
            "\n"
            "keyboard up Q\nframes 1\n"
            "expect held Ui/Boom false\nexpect held Ui/Bucket true\n"
            "keyboard up E\nmouse up 1000 140\nframes 1\n"
            "expect held Ui/Bucket false\nexpect held Ui/Brake false\n"
            "expect field DemoLamp.blinks 6\n"
            "# a click-only button clicks when its key goes up\n"
            "keyboard tap Space\nframes 2\nexpect field DemoLamp.blinks 7\n"
            "# a bound Left Shift holds Boost instead of sprint; W still walks\n"
            "keyboard down \"Left Shift\"\nkeyboard down W\nframes 1\n"
            "expect held Ui/Boost true\nexpect sprint released\nexpect axes 0 1\n"
            "keyboard up \"Left Shift\"\nkeyboard up W\nframes 1\n"
            "expect held Ui/Boost false\n",
        "--frames 1", controls);
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("15 passed, 0 failed"));

    Picture held(file("held.png"));
    ASSERT_TRUE(held.loaded());
    // The slider filled to 3/4: its value colour up to x 840, its darker track after.
    const Rgb fill = held.at(600, 90);
    EXPECT_GT(held.share(250, 85, 825, 95, near(fill, 6)), 0.95);
    EXPECT_EQ(held.share(860, 85, 1035, 95, near(fill, 6)), 0.0);
    // A key-bound button wears a dark tag with its key's name in white in its top-right
    // corner (Boom: window x 240..440, y 520..640); a button without a key has none.
    auto dark = [](Rgb p) { return p.r + p.g + p.b < 120; };
    auto white = [](Rgb p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(held.share(404, 522, 438, 552, dark), 0.4);
    EXPECT_GT(held.share(404, 522, 438, 552, white), 0.03);
    EXPECT_EQ(held.share(1044, 522, 1078, 552, dark), 0.0) << "Brake has no key";
}

// The share of pixels of the box [x0, x1) x [y0, y1) whose colour differs between two pictures.
double changed(const Picture& a, const Picture& b, int x0, int y0, int x1, int y1) {
    int hits = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = a.at(x, y), q = b.at(x, y);
            hits += std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 24 ? 1 : 0;
        }
    return static_cast<double>(hits) / ((x1 - x0) * (y1 - y0));
}

bool purple(Rgb p) {
    return p.b > 40 && p.r > p.g * 3 / 2 && p.b > p.g * 3 / 2;
}

// The shipped hunt's crocodile is its model, in its material's colour (purple here, apart from
// the grass), standing still in the middle of the view; a bite lifts its head and drops its jaw.
TEST_F(PlayWindow, TheHuntsCrocodileIsItsModelAndOpensItsJawAtABite) {
    Outcome run = play(
        "set env 1\nset LevelNumber 1\nload gamplay\nframes 2\n"
        "set component Croc/Model/Body Renderer.materials[0] shirt_purple\n"
        "wait 1\nclick Ui/Instructions/Env1Level1/Dismiss\nwait 6\n"
        "screenshot " +
            file("still.png") + "\nwait 0.5\nscreenshot " + file("later.png") +
            "\npress crocanicontrol bite1\nwait 0.15\nscreenshot " + file("bite.png") + "\n",
        "--frames 1", CROC_SOURCE_DIR "/scenes");
    ASSERT_EQ(run.code, 0) << run.output;
    Picture still(file("still.png")), later(file("later.png")), bite(file("bite.png"));
    ASSERT_TRUE(still.loaded() && later.loaded() && bite.loaded()) << run.output;

    // The body fills the middle below the horizon; the model is no capsule filling the view.
    EXPECT_GT(still.share(615, 340, 665, 400, purple), 0.95);
    EXPECT_LT(still.share(0, 0, 1280, 720, purple), 0.05);
    EXPECT_LT(still.share(540, 340, 580, 400, purple), 0.05) << "nothing of the crocodile left of its body";
    // The head's region holds still while the crocodile idles, and changes at the bite.
    EXPECT_LT(changed(still, later, 590, 280, 690, 335), 0.01);
    EXPECT_GT(changed(still, bite, 590, 280, 690, 335), 0.04);
}

// A person's walk swings the legs over a step, the person standing where it is.
TEST_F(PlayWindow, AWalkingPersonsLegsSwing) {
    Outcome run = play("frames 15\nscreenshot " + file("apart.png") + "\nframes 15\nscreenshot " +
                           file("together.png") + "\n",
                       "--frames 1", CROC_SOURCE_DIR "/tests/fixtures/models");
    ASSERT_EQ(run.code, 0) << run.output;
    Picture apart(file("apart.png")), together(file("together.png"));
    ASSERT_TRUE(apart.loaded() && together.loaded()) << run.output;
    const auto shirt = [](Rgb p) { return p.r > 120 && p.r > p.g * 3 && p.r > p.b * 3; };
    EXPECT_GT(apart.share(625, 270, 655, 330, shirt), 0.9);
    EXPECT_GT(together.share(625, 270, 655, 330, shirt), 0.9);
    EXPECT_GT(changed(apart, together, 540, 400, 740, 520), 0.1);
}

// A damaged model file is reported with its name; the object is drawn as its shape instead.
TEST_F(PlayWindow, ADamagedModelIsReportedAndItsObjectDrawnAsItsShape) {
    std::ofstream(file("broken.glb")) << "glTF, but only in name";
    std::ofstream(file("build.json")) << R"({ "scenes": [ { "file": "scene.json", "names": ["scene"] } ] })";
    std::ofstream(file("scene.json")) << R"({ "assets": {
        "materials": { "Shirt": { "color": [0.85, 0.2, 0.2, 1] } },
        "models": { "person": { "file": "broken.glb" } } },
      "objects": [
        { "name": "Walker", "position": [0, 1, 0], "components": [
            { "type": "Renderer", "fields": { "shape": "capsule", "materials": ["Shirt"], "model": "person" } } ] },
        { "name": "Eye", "position": [0, 1, -4], "components": [ { "type": "Camera" } ] } ] })";
    Outcome run = play("frames 3\nscreenshot " + file("shape.png") + "\n", "--frames 1", dir_.string());
    ASSERT_EQ(run.code, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("/assets/models/person/file: the model file '" + file("broken.glb") +
                                      "' cannot be read"));
    Picture shape(file("shape.png"));
    ASSERT_TRUE(shape.loaded()) << run.output;
    // The capsule, 1 m across and 2 m tall, in the middle of the view.
    const auto shirt = [](Rgb p) { return p.r > 100 && p.r > p.g * 3 && p.r > p.b * 3; };
    EXPECT_GT(shape.share(600, 250, 680, 470, shirt), 0.9);
}

#endif  // CROC_WINDOW

}  // namespace
}  // namespace croc::test
