// The two-stage fill: imagfilling's two images in turn at 0.8 per second, the
// shared flag `ff` it sets once both are full, and the button animations
// (btnaniccontrol) that wait for it and clear it when full.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "game/frontend/btnaniccontrol.hpp"
#include "game/frontend/imagfilling.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;

// 1.25 s at 60 frames a second; the float sums may need one frame more.
constexpr int framesToFill = 75;

std::string chainScene(bool buttonsFirst, int buttons) {
    std::string images = R"({ "name": "Title", "components": [ { "type": "Image" } ] },
        { "name": "Subtitle", "components": [ { "type": "Image" } ] })";
    std::string filler = R"({ "name": "Filler", "components": [
        { "type": "imagfilling", "fields": { "img1": "Screen/Title", "img2": "Screen/Subtitle" } } ] })";
    std::string rest;
    for (int i = 1; i <= buttons; ++i) {
        std::string n = std::to_string(i);
        images += R"(, { "name": "Button)" + n + R"(", "components": [ { "type": "Image" } ] })";
        rest += R"(, { "name": "Pulse)" + n + R"(", "components": [
            { "type": "btnaniccontrol", "fields": { "img1": "Screen/Button)" +
                n + R"(" } } ] })";
    }
    std::string objects = buttonsFirst ? rest.substr(2) + ", " + filler : filler + rest;
    return R"({ "objects": [ { "name": "Screen", "components": [ { "type": "UiLayer" } ], "children": [ )" +
           images + " ] }, " + objects + " ] }";
}

class FillChain : public ::testing::Test {
  protected:
    void open(bool buttonsFirst = false, int buttons = 1) {
        world = croc::test::worldWithScene(chainScene(buttonsFirst, buttons), croc::WorldOptions{});
    }
    // Runs frames until `done` holds (at most 10 s of them); returns how many ran.
    template <class F>
    int framesUntil(F done) {
        int n = 0;
        while (!done() && n < 600) {
            world->frame();
            ++n;
        }
        EXPECT_LT(n, 600) << "never happened";
        return n;
    }
    float fill(const std::string& name) {
        return componentAt<croc::Image>(*world, "Screen/" + name).fillAmount();
    }

    std::unique_ptr<croc::World> world;
};

TEST_F(FillChain, TheTwoImagesFillInTurnAndThenSetTheSharedFlag) {
    open(false, 0);
    EXPECT_EQ(imagfilling::img.get(), &componentAt<imagfilling>(*world, "Filler"));
    EXPECT_EQ(fill("Title"), 1.0f);  // emptied when started, not when created
    world->frame();
    EXPECT_NEAR(fill("Title"), 0.8f / 60, 1e-5);
    EXPECT_EQ(fill("Subtitle"), 0.0f);
    const int titleFrames = 1 + framesUntil([&] { return fill("Title") == 1; });
    EXPECT_NEAR(titleFrames, framesToFill, 1);
    // The second image takes its first step in the frame the first one is full.
    EXPECT_NEAR(fill("Subtitle"), 0.8f / 60, 1e-5);
    EXPECT_FALSE(imagfilling::ff);
    const int subtitleFrames = framesUntil([&] { return imagfilling::ff; });
    EXPECT_EQ(fill("Subtitle"), 1.0f);
    EXPECT_NEAR(1 + subtitleFrames, framesToFill, 1);
    // Set again on every later frame while the second image is full.
    imagfilling::ff = false;
    world->frame();
    EXPECT_TRUE(imagfilling::ff);
}

TEST_F(FillChain, TheButtonStaysEmptyUntilBothImagesAreFullThenFillsInOneAndAQuarterSeconds) {
    open();
    world->frame();  // started: every image empty
    framesUntil([&] { return fill("Subtitle") > 0.9f; });
    EXPECT_EQ(fill("Button1"), 0.0f);
    framesUntil([&] { return imagfilling::ff; });
    ASSERT_EQ(fill("Subtitle"), 1.0f);
    // Behind imagfilling in scene order, the button takes its first step in the frame the flag is set.
    EXPECT_NEAR(fill("Button1"), 0.8f / 60, 1e-5);
    const int buttonFrames = framesUntil([&] { return fill("Button1") == 1; });
    EXPECT_NEAR(1 + buttonFrames, framesToFill, 1);
    // A full button clears the flag in its frame, after imagfilling set it.
    EXPECT_FALSE(imagfilling::ff);
    world->step(1);
    EXPECT_FALSE(imagfilling::ff);
    EXPECT_EQ(fill("Button1"), 1.0f);
}

// The flag is shared: the first full button clears it after imagfilling sets
// it every frame, so a later button in scene order never sees it again.
TEST_F(FillChain, OneFlagForAllButtonsTheFirstFullOneStopsTheOthers) {
    open(false, 2);
    world->step(6);
    EXPECT_EQ(fill("Button1"), 1.0f);
    EXPECT_LT(fill("Button2"), 1.0f);
    EXPECT_GT(fill("Button2"), 0.9f);
    const float stalled = fill("Button2");
    world->step(2);
    EXPECT_EQ(fill("Button2"), stalled);
}

// Ahead of imagfilling in scene order the buttons see the flag one frame
// late and it stands set between frames, yet the second button still stalls.
TEST_F(FillChain, ButtonsAheadOfTheFillerStallTheSameWay) {
    open(true, 2);
    world->step(6);
    EXPECT_EQ(fill("Button1"), 1.0f);
    EXPECT_LT(fill("Button2"), 1.0f);
    EXPECT_TRUE(imagfilling::ff);  // set by imagfilling after the buttons ran
    const float stalled = fill("Button2");
    world->step(1);
    EXPECT_EQ(fill("Button2"), stalled);
}

TEST_F(FillChain, ATimeScaleOfZeroStopsEveryFill) {
    open();
    world->step(3);  // both images full; the button is filling
    ASSERT_TRUE(imagfilling::ff);
    const float button = fill("Button1");
    ASSERT_GT(button, 0.0f);
    world->clock().setTimeScale(0);
    world->step(5);
    EXPECT_EQ(fill("Button1"), button);
}

TEST_F(FillChain, ANewRunStartsWithTheFlagClear) {
    open(false, 0);
    world->step(3);
    ASSERT_TRUE(imagfilling::ff);
    world.reset();  // one run ends before the next begins
    open();
    EXPECT_FALSE(imagfilling::ff);
    world->step(1);
    EXPECT_EQ(fill("Button1"), 0.0f);
}

}  // namespace
}  // namespace croc::game::test
