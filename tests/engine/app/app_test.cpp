// Application services: quit, opening links (headless and through the opener),
// the screen's resolution, random colours.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/random.hpp"
#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::HasSubstr;

// `app` points into `world`, so `world` is declared first. lastLine() needs at least one log
// entry, so call it only after something was logged.
class AppTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> world = makeWorld(moduleOptions());
    App& app = *world->system<App>();
    const std::string& lastLine() const { return world->log().entries().back().text; }
};

TEST_F(AppTest, QuitSetsTheFlagAndLogs) {
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    EXPECT_TRUE(app.quitRequested());
    EXPECT_EQ(lastLine(), "quit");
    EXPECT_EQ(world->log().entries().back().kind, LogKind::Engine);
}

// Without a process to start, an accepted link still counts as opened: the call returns true.
TEST_F(AppTest, HeadlessRunsOnlyLogTheLink) {
    EXPECT_TRUE(app.headless());
    EXPECT_TRUE(app.openUrl("https://example.com/privacy"));
    EXPECT_EQ(lastLine(), "open url: https://example.com/privacy");
}

TEST_F(AppTest, RefusedLinksAreLoggedWithTheReasonOnOneLine) {
    EXPECT_FALSE(app.openUrl("javascript:alert(1)"));
    EXPECT_EQ(lastLine(), "open url refused (only http and https links open): javascript:alert(1)");
    // The text before the line break is 20 characters long, so counting from 0 the break is at
    // position 20. It is logged as \x0a, which keeps a refused link from writing a second line
    // that looks like an opened one.
    EXPECT_FALSE(app.openUrl("https://example.com/\nopen url: https://evil.example"));
    EXPECT_EQ(lastLine(),
              "open url refused (a character a link cannot have at position 20): "
              "https://example.com/\\x0aopen url: https://evil.example");
    // The refusal above ends in this same text, so the check is for an entry of its own, not for a
    // part of one.
    EXPECT_FALSE(world->log().contains("open url: https://evil.example"));
}

TEST_F(AppTest, OutsideHeadlessTheOpenerRunsWithTheLinkAsItsArgument) {
    app.setHeadless(false);
    app.setOpener("true");  // a program on every PATH that takes any argument and ends at once
    // The link is handed over as one argument, so its `;` does not end a command.
    EXPECT_TRUE(app.openUrl("https://example.com/a;b"));
    world->frames(3);
    // A program that cannot be started is reported by the call itself, which returns false.
    app.setOpener("croc-no-such-opener");
    EXPECT_FALSE(app.openUrl("https://example.com"));
    EXPECT_THAT(lastLine(), HasSubstr("open url: could not start croc-no-such-opener"));
}

TEST_F(AppTest, ResolutionAndFullScreen) {
    EXPECT_EQ(app.resolution(), (Resolution{1280, 720}));
    EXPECT_FALSE(app.fullScreen());
    // The script line below expects 1920 x 1080, so that is the display size this world has to
    // report.
    Resolution display = app.displayResolution();
    app.setResolution(display.width, display.height, true);
    EXPECT_EQ(app.resolution(), display);
    EXPECT_TRUE(app.fullScreen());
    EXPECT_TRUE(runScript(*world, "expect resolution 1920 1080 full\n").ok());
    app.setResolution(1280, 720, false);
    EXPECT_TRUE(runScript(*world, "expect resolution 1280 720 window\n").ok());
    EXPECT_FALSE(runScript(*world, "expect resolution 1280 720 full\n").ok());
    // A refused size changes nothing at all: the full-screen flag passed with it is dropped too.
    app.setResolution(0, 720, true);
    EXPECT_EQ(app.resolution(), (Resolution{1280, 720}));
    EXPECT_FALSE(app.fullScreen());
    EXPECT_EQ(lastLine(), "set resolution refused: 0 x 720");
}

// Hue is a fraction of the full circle: 0 is red, 1/3 green, 2/3 blue.
struct HsvCase {
    float h, s, v;
    Color rgb;
};

class HsvToRgb : public ::testing::TestWithParam<HsvCase> {};

TEST_P(HsvToRgb, KnownColours) {
    const auto& c = GetParam();
    Color got = hsvToRgb(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5);
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5);
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5);
    EXPECT_EQ(got.a, 1);
}

// Hue 1 wraps round to red. The smallest channel is v * (1 - s): hue 0.5 with s = 0.5 and v = 1
// gives (0.5, 1, 1). With s = 0 the hue has no effect and the result is a grey of value v.
INSTANTIATE_TEST_SUITE_P(
    Cases, HsvToRgb,
    ::testing::Values(HsvCase{0, 1, 1, {1, 0, 0, 1}}, HsvCase{1.0f / 3, 1, 1, {0, 1, 0, 1}},
                      HsvCase{2.0f / 3, 1, 1, {0, 0, 1, 1}}, HsvCase{1, 1, 1, {1, 0, 0, 1}},
                      HsvCase{1.0f / 6, 1, 0.5f, {0.5f, 0.5f, 0, 1}}, HsvCase{0.5f, 0.5f, 1, {0.5f, 1, 1, 1}},
                      HsvCase{0.3f, 0, 0.25f, {0.25f, 0.25f, 0.25f, 1}}));

// Back from RGB: value is the largest channel, saturation the spread over it.
void hsvOf(const Color& c, float& h, float& s, float& v) {
    const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    v = mx;
    s = mx > 0 ? (mx - mn) / mx : 0;
    const float d = mx - mn;
    // A grey has no hue, and dividing by its zero spread must be avoided, so 0 stands in.
    if (d <= 0) {
        h = 0;
    } else if (mx == c.r) {
        // The largest channel picks the third of the circle, with offsets of 0, 2 or 4 sixths.
        // Pure blue gives (0 + 4) / 6 = 2/3.
        h = (c.g - c.b) / d / 6;
    } else if (mx == c.g) {
        h = ((c.b - c.r) / d + 2) / 6;
    } else {
        h = ((c.r - c.g) / d + 4) / 6;
    }
    // A red with more blue than green comes out negative: (1, 0, 0.5) gives -0.5 / 6, about
    // -0.083, which becomes 0.917.
    if (h < 0) h += 1;
}

TEST_F(AppTest, RandomColoursStayInTheirRanges) {
    for (int i = 0; i < 500; ++i) {
        // The arguments are low and high bounds for hue, saturation and value in turn. Saturation
        // and value stay well above 0, so the hue can be recovered; the small margins allow for
        // rounding on the way to RGB and back.
        Color c = app.randomColor(0.2f, 0.6f, 0.5f, 0.9f, 0.3f, 0.8f);
        float h = 0, s = 0, v = 0;
        hsvOf(c, h, s, v);
        EXPECT_GE(h, 0.2f - 1e-4f);
        EXPECT_LE(h, 0.6f + 1e-4f);
        EXPECT_GE(s, 0.5f - 1e-4f);
        EXPECT_LE(s, 0.9f + 1e-4f);
        EXPECT_GE(v, 0.3f - 1e-4f);
        EXPECT_LE(v, 0.8f + 1e-4f);
        EXPECT_EQ(c.a, 1);
    }
    // The bright colours of the menu: any hue, full saturation, value from 0.5.
    for (int i = 0; i < 200; ++i) {
        float h = 0, s = 0, v = 0;
        hsvOf(app.randomColor(0, 1, 1, 1, 0.5f, 1), h, s, v);
        EXPECT_NEAR(s, 1, 1e-5);
        EXPECT_GE(v, 0.5f - 1e-5f);
    }
}

TEST(RandomColor, IsTheSameForTheSameSeed) {
    // Each call builds a fresh world, so the sequence depends on the seed alone and not on earlier
    // draws.
    auto draw = [](std::uint64_t seed) {
        WorldOptions options;
        options.seed = seed;
        auto world = makeWorld(moduleOptions(std::move(options)));
        std::vector<float> out;
        for (int i = 0; i < 5; ++i) {
            Color c = world->system<App>()->randomColor(0, 1, 0, 1, 0, 1);
            out.insert(out.end(), {c.r, c.g, c.b});
        }
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

}  // namespace
}  // namespace croc::test
