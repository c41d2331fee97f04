// The crocodile in the window, as a player drives it: `croc play` on the
// shipped hunt under xvfb-run, with the keyboard, the mouse and the on-screen
// stick, looking at the crocodile, its camera and its prey after each move.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "apps/croc/commands.hpp"
#include "tests/support/shell.hpp"

#ifdef CROC_WINDOW
#include <stb_image.h>
#endif

namespace croc::test {
namespace {

using ::testing::HasSubstr;

#ifdef CROC_WINDOW

// Level 2 of the village, played from the moment the play camera takes over:
// the crocodile stands at the start (0, -0.05, -30) facing +z.
const char* levelStart = R"(set env 1
set LevelNumber 2
set LevelNumber1 1
load gamplay
frames 2
wait 1
click Ui/Instructions/Env1Level2/Dismiss
wait 4.5
expect rotation Croc 0 0 0 0.01
expect position Croc 0 -0.05 -30 0.01
)";
constexpr int levelStartChecks = 2;

class HuntWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!app::playAvailable())
            GTEST_SKIP() << "croc play is not in this build (no SDL2, OpenGL or imgui)";
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is missing: the window tests need Debian's xvfb package (tools/deps.sh "
                            "--window)";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("croc_hunt_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::string file(const std::string& name) const { return (dir_ / name).string(); }

    // Plays `moves` after the level start at 1280 x 720 and expects every check of
    // the session, `checks` of them after the start's own, to pass.
    void play(const std::string& moves, int checks) {
        std::ofstream(file("session.croc")) << levelStart << moves;
        const Outcome run =
            shell("xvfb-run -a -n " + std::to_string(100 + ::getpid() % 20000) +
                  " -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy "
                  "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " +
                  std::string(CROC_BINARY) +
                  " play --fresh --size 1280x720 --scenes " CROC_SOURCE_DIR "/scenes --script " +
                  file("session.croc") + " --frames 1");
        EXPECT_EQ(run.code, 0) << run.output;
        EXPECT_THAT(run.output, HasSubstr(std::to_string(levelStartChecks + checks) + " passed, 0 failed"));
    }

    std::filesystem::path dir_;
};

TEST_F(HuntWindow, HoldingDForASecondTurnsTheCrocodileByItsTurnRate) {
    // 120 degrees a second, within a tenth; then it stops turning once D is up.
    play(R"(keyboard down D
wait 1
keyboard up D
wait 0.5
expect rotation Croc 0 120 0 12
expect field Croc:ThirdPersonController.turnVelocity 0
expect position Croc 0 -0.05 -30 0.01
keyboard down A
wait 0.5
keyboard up A
wait 0.5
expect rotation Croc 0 60 0 6
)",
         4);
}

TEST_F(HuntWindow, AfterADragWStillWalksTheCrocodileTheWayItFaces) {
    // 100 pixels of drag turn the camera 30 degrees round the crocodile and leave the crocodile alone.
    play(R"(mouse drag 900 300 910 300 5
frames 2
expect field Croc/PlayCam:AnotherCamera.x 3 0.01
mouse drag 900 300 990 300 5
frames 2
expect field Croc/PlayCam:AnotherCamera.x 30 0.01
expect rotation Croc 0 0 0 0.01
keyboard down W
wait 1
keyboard up W
wait 0.3
expect position Croc 0 -0.05 -28 0.2
expect rotation Croc 0 0 0 0.01
mouse drag 700 300 600 300 5
keyboard down W
wait 1
keyboard up W
wait 0.3
expect position Croc 0 -0.05 -26 0.2
expect field Croc/PlayCam:AnotherCamera.x 0 0.01
)",
         7);
}

TEST_F(HuntWindow, DraggingUpKeepsTheCameraAboveTheGroundLookingAtTheCrocodile) {
    play(
        "mouse drag 640 100 640 700 20\nframes 2\n"
        "expect field Croc/PlayCam:AnotherCamera.y 14\n"
        "expect position Croc/PlayCam 0 2.727 -38.733 0.01\n"
        "screenshot " +
            file("up.png") +
            "\nmouse drag 640 700 640 100 20\nframes 2\n"
            "expect field Croc/PlayCam:AnotherCamera.y 45\n"
            "screenshot " +
            file("down.png") + "\n",
        3);
    for (const char* name : {"up.png", "down.png"}) {
        SCOPED_TRACE(name);
        int width = 0, height = 0, channels = 0;
        unsigned char* pixels = stbi_load(file(name).c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr);
        // Ground under the crocodile: the lower third of the picture is green, not sky.
        int green = 0, counted = 0;
        for (int y = height * 2 / 3; y < height; y += 4)
            for (int x = 300; x < width - 300; x += 4, ++counted) {
                const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 3;
                green += p[1] > p[0] && p[1] > p[2] ? 1 : 0;
            }
        stbi_image_free(pixels);
        EXPECT_GT(green, counted * 9 / 10);
    }
}

TEST_F(HuntWindow, TheMouseOnTheStickWalksTheCrocodileAndLeavesTheCamera) {
    // The stick's ring: 60..280 on both axes, y up. Down in the middle, up to the top rim.
    play(R"(mouse down 170 170
mouse move 170 280
wait 1
expect position Croc 0 -0.05 -28 0.2
expect field Croc/PlayCam:AnotherCamera.x 0
expect field Croc/PlayCam:AnotherCamera.y 0
mouse move 280 280
wait 0.5
mouse up 280 280
wait 0.5
expect rotation Croc 0 60 0 8
)",
         4);
}

TEST_F(HuntWindow, WalkingIntoPreyFromTheSideBitesIt) {
    // A cow held still 1.45 m to the right of the crocodile's way: brushed past, then walked into.
    play(R"(place Levels/Env1Level2/Prey/Cow2 1.45 0 -27
set component Levels/Env1Level2/Prey/Cow2/Body animalmov.enabled false
keyboard down W
wait 1.5
keyboard up W
wait 1
expect active Levels/Env1Level2/Prey/Cow2 true
keyboard down D
wait 0.75
keyboard up D
wait 0.5
keyboard down W
wait 0.5
keyboard up W
expect active Levels/Env1Level2/Prey/Cow2 false
expect active Croc/Carcasses/C9 true
expect active Feedback/PlusOne true
)",
         4);
}

#endif

}  // namespace
}  // namespace croc::test
