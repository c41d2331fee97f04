// Where the interface lands in the window, and that presses meet what is drawn.
#ifdef CROC_WINDOW

#include "apps/croc/window/ui_layout.hpp"

#include <gtest/gtest.h>

#include "apps/croc/window/frame_stats.hpp"
#include "apps/croc/window/ui_painter.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layer.hpp"
#include "engine/ui/ui_pointer.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using app::window::ScreenRect;

// Checks the arithmetic that places the interface in the window. Window pixels count y down from
// the top and engine pixels count it up from the bottom, and the tests convert between the two
// before comparing. Expected rectangles are worked out by hand, and the element test also sends
// points through hitTest to show that a press lands on what is drawn. The closing tests cover the
// greyed-out colour and the frame rate figures.
void expectRect(const ScreenRect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
}

TEST(UiLayout, WindowAndEnginePixelsMeetAtTheBottomEdge) {
    const Vec2 size(800, 600);
    EXPECT_EQ(app::window::toEngine({10, 0}, size), Vec2(10, 600));
    EXPECT_EQ(app::window::toEngine({10, 600}, size), Vec2(10, 0));
    // The flip undoes itself: y 45 becomes 555 and then 45 again.
    EXPECT_EQ(app::window::toWindow(app::window::toEngine({123, 45}, size), size), Vec2(123, 45));
}

TEST(UiLayout, TheBannerSitsAtItsAlignment) {
    using platform::BannerHorizontal;
    using platform::BannerVertical;
    const Vec2 size(1280, 720);
    struct Case {
        BannerVertical v;
        BannerHorizontal h;
        bool adaptive;
        ScreenRect want;
    };
    // At 720 high the fixed strip is 468 x 60, so centring gives x = (1280 - 468) / 2 = 406 and y
    // = (720 - 60) / 2 = 330, and right alignment gives x = 812. The adaptive strip takes the full
    // width and 8% of the height, 57.6, leaving its top at 662.4.
    const Case cases[] = {
        {BannerVertical::Top, BannerHorizontal::Center, false, {406, 0, 468, 60}},
        {BannerVertical::Bottom, BannerHorizontal::Left, false, {0, 660, 468, 60}},
        {BannerVertical::Center, BannerHorizontal::Right, false, {812, 330, 468, 60}},
        {BannerVertical::Bottom, BannerHorizontal::Center, true, {0, 662.4f, 1280, 57.6f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::describe({c.v, c.h}));
        const ScreenRect r = app::window::bannerRect({c.v, c.h}, c.adaptive, size);
        expectRect(r, c.want.x, c.want.y, c.want.width, c.want.height);
    }
    // The strip grows with the window's height.
    EXPECT_FLOAT_EQ(app::window::bannerRect({}, false, {2560, 1440}).height, 120);
}

TEST(UiLayout, TheAdsCloseButtonIsInTheTopRightCorner) {
    const ScreenRect r = app::window::adCloseRect({1280, 720});
    // Only bounds are checked: the button starts right of x = 1024, ends above y = 144, stays
    // inside the right edge and is at least 32 pixels wide.
    EXPECT_GT(r.x, 1280 * 0.8f);
    EXPECT_LT(r.y + r.height, 720 * 0.2f);
    EXPECT_LE(r.x + r.width, 1280);
    EXPECT_GE(r.width, 32);
}

// Raw has no UiLayer above it, so its y of 20 and height of 40 stay unscaled and put its top at
// 720 - 20 - 40 = 660.
const char* scene = R"({ "objects": [
  { "name": "Logic", "components": [ { "type": "Recorder" } ] },
  { "name": "Hd", "components": [ { "type": "UiLayer", "fields": { "referenceWidth": 1920, "referenceHeight": 1080 } } ],
    "children": [
      { "name": "Play", "components": [ { "type": "Button", "fields": {
          "x": 960, "y": 0, "width": 480, "height": 270, "onClick": [ { "target": "Logic", "op": "ping" } ] } } ] } ] },
  { "name": "Free", "children": [
      { "name": "Raw", "components": [ { "type": "Button", "fields": { "x": 10, "y": 20, "width": 30, "height": 40 } } ] } ] }
]})";

TEST(UiLayout, AnElementIsDrawnWherePressesFindIt) {
    auto world = worldWithScene(scene);
    world->frame();
    const Vec2 window(1280, 720);
    const Button& play = *world->findPath("Hd/Play")->getComponent<Button>();
    // 1920 x 1080 stretched over 1280 x 720: two thirds on each axis; y counted from the top.
    const ScreenRect r = app::window::screenRect(play, window);
    // x 960 becomes 640, and 480 x 270 becomes 320 x 180; the button stands on the bottom edge, so
    // its top is at 720 - 180 = 540.
    expectRect(r, 640, 540, 320, 180);
    EXPECT_EQ(hitTest(*world, app::window::toEngine(r.centre(), window), window).button, &play);
    EXPECT_EQ(app::window::toEngine(r.centre(), window), screenCentre(play, window));
    // Two pixels left of the button, though level with it, the press must find no element at all.
    EXPECT_EQ(hitTest(*world, app::window::toEngine({r.x - 2, r.y + 2}, window), window).element, nullptr);
    // Without a layer an element is in window pixels.
    expectRect(app::window::screenRect(*world->findPath("Free/Raw")->getComponent<Button>(), window), 10, 660,
               30, 40);
}

TEST(UiLayout, AButtonThatRefusesPressesIsGreyedOut) {
    const Color orange{1, 0.55f, 0, 1};
    const Color g = app::window::greyedOut(orange);
    // The two channel differences add up to 1.0 for the orange, so most of its colour has to go.
    EXPECT_LT(std::abs(g.r - g.g) + std::abs(g.g - g.b), 0.25f) << "close to grey";
    EXPECT_LT(g.a, orange.a);
}

TEST(FrameStats, TheMedianRateOfTheFrameTimes) {
    app::window::FrameStats stats;
    EXPECT_EQ(stats.medianFps(), 0);
    // Sorted, the times are 0.01, 0.0125, 0.02, 0.04 and 0.5: the middle one gives 50 frames a
    // second, the shortest 100 (rateAt(0)) and the longest 2 (rateAt(1)).
    for (double t : {0.01, 0.02, 0.04, 0.0125, 0.5})
        stats.add(t);
    stats.add(0);  // not a frame
    EXPECT_EQ(stats.count(), 5u);
    EXPECT_DOUBLE_EQ(stats.medianFps(), 50);
    EXPECT_DOUBLE_EQ(stats.rateAt(0), 100);
    EXPECT_DOUBLE_EQ(stats.rateAt(1), 2);
}

}  // namespace
}  // namespace croc::test

#endif  // CROC_WINDOW
