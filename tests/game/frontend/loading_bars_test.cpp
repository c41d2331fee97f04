// The loading bars and fills: loadingfill's 0.2 per second while its layer is
// on, imgflng2's 13 frames then 0.8 per second, the main menu's slider and
// sliderscript, each at the time scales that change them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/frontend/imgflng2.hpp"
#include "game/frontend/loadingfill.hpp"
#include "game/frontend/mainmenuslider.hpp"
#include "game/frontend/sliderscript.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;

croc::WorldOptions framedOptions(double frameTime = 1.0 / 60.0) {
    croc::WorldOptions o;
    o.frameTime = frameTime;
    return o;
}

// A hidden loading layer with two bars, watched by loadingfill and imgflng2.
const char* loadingScene = R"({ "objects": [
  { "name": "Loading", "components": [ { "type": "UiLayer", "enabled": false } ], "children": [
      { "name": "Bar", "components": [ { "type": "Image", "fields": { "fillAmount": 0.7 } } ] },
      { "name": "Ring", "components": [ { "type": "Image", "fields": { "fillAmount": 0.7 } } ] },
      { "name": "Glow", "components": [ { "type": "Image", "fields": { "fillAmount": 0.3 } } ] } ] },
  { "name": "Bars", "components": [
      { "type": "loadingfill", "fields": { "panelim": "Loading/Bar", "poi": "Loading" } },
      { "type": "imgflng2", "fields": { "panelim": "Loading/Ring", "img2": "Loading/Glow", "poi": "Loading" } } ] }
]})";

class LoadingBars : public ::testing::Test {
  protected:
    void open(double frameTime = 1.0 / 60.0) {
        world = croc::test::worldWithScene(loadingScene, framedOptions(frameTime));
    }
    croc::Image& image(const char* path) { return componentAt<croc::Image>(*world, path); }
    croc::UiLayer& layer() { return componentAt<croc::UiLayer>(*world, "Loading"); }
    float bar() { return image("Loading/Bar").fillAmount(); }
    float ring() { return image("Loading/Ring").fillAmount(); }
    float glow() { return image("Loading/Glow").fillAmount(); }

    std::unique_ptr<croc::World> world;
};

TEST_F(LoadingBars, BothStartEmptyAndStayEmptyWhileTheLayerIsHidden) {
    open();
    EXPECT_EQ(bar(), 0.0f);   // set when created, before any frame
    EXPECT_EQ(ring(), 0.0f);  // likewise
    EXPECT_EQ(glow(), 0.3f);  // imgflng2 leaves its second image to its first hidden frame
    world->step(3);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(ring(), 0.0f);
    EXPECT_EQ(glow(), 0.0f);
    EXPECT_EQ(imgflng2::aka.get(), &componentAt<imgflng2>(*world, "Bars"));
    EXPECT_EQ(world->log().engineCount(), 0u);
}

struct FillCase {
    float timeScale;
    double seconds;  // unscaled, with the layer on
    float bar;
};

class LoadingfillRates : public LoadingBars, public ::testing::WithParamInterface<FillCase> {};

TEST_P(LoadingfillRates, FillsByAFifthPerSecondOfGameTimeAndStopsAtOne) {
    const FillCase c = GetParam();
    open();
    world->frame();
    world->clock().setTimeScale(c.timeScale);
    layer().setEnabled(true);
    world->step(c.seconds);
    EXPECT_NEAR(bar(), c.bar, 1e-4);
    if (c.bar == 1.0f) {
        EXPECT_EQ(bar(), 1.0f);  // the stop at 1 makes a full bar exactly 1
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, LoadingfillRates,
                         ::testing::Values(FillCase{1, 2, 0.4f}, FillCase{1, 4.5, 0.9f}, FillCase{1, 5.5, 1},
                                           FillCase{1, 30, 1}, FillCase{0.5f, 2, 0.2f}, FillCase{2, 2, 0.8f},
                                           FillCase{0, 10, 0}));

TEST_F(LoadingBars, HidingTheLayerEmptiesTheBarAndTheNextShowingStartsAfresh) {
    open();
    layer().setEnabled(true);
    world->step(2);
    ASSERT_NEAR(bar(), 0.4f, 1e-4);
    layer().setEnabled(false);
    world->frame();
    EXPECT_EQ(bar(), 0.0f);
    layer().setEnabled(true);
    world->step(1);
    EXPECT_NEAR(bar(), 0.2f, 1e-4);
}

// Only the layer's own flag counts: a hidden parent layer does not stop the bar.
TEST_F(LoadingBars, TheWatchedLayerIsReadByItsOwnEnabledFlag) {
    world = croc::test::worldWithScene(R"({ "objects": [
      { "name": "Screen", "components": [ { "type": "UiLayer", "enabled": false } ], "children": [
          { "name": "Loading", "components": [ { "type": "UiLayer" } ], "children": [
              { "name": "Bar", "components": [ { "type": "Image" } ] } ] } ] },
      { "name": "Bars", "components": [
          { "type": "loadingfill", "fields": { "panelim": "Screen/Loading/Bar", "poi": "Screen/Loading" } } ] }
    ]})",
                                       framedOptions());
    world->step(1);
    EXPECT_NEAR(image("Screen/Loading/Bar").fillAmount(), 0.2f, 1e-4);
}

class Imgflng2Frames : public LoadingBars, public ::testing::WithParamInterface<double> {};

TEST_P(Imgflng2Frames, TheFirstImageIsFullAfterThirteenFramesWhateverTheFrameRate) {
    open(GetParam());
    world->frame();  // hidden: both images empty
    layer().setEnabled(true);
    world->frames(12);
    EXPECT_NEAR(ring(), 0.96f, 1e-4);
    EXPECT_EQ(glow(), 0.0f);  // emptied by the hidden start, not yet filling
    world->frame();
    EXPECT_EQ(ring(), 1.0f);
    // The second image began in the thirteenth frame and is full 1.25 s of game time later.
    const float perFrame = 0.8f * static_cast<float>(GetParam());
    EXPECT_NEAR(glow(), perFrame, 1e-5);
    const int framesToFull = static_cast<int>(std::ceil(1.25 / GetParam() - 1e-6));
    world->frames(framesToFull - 2);
    EXPECT_LT(glow(), 1.0f);
    world->frames(2);
    EXPECT_EQ(glow(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, Imgflng2Frames, ::testing::Values(1.0 / 30, 1.0 / 60, 1.0 / 120));

TEST_F(LoadingBars, AtTimeScaleZeroOnlyImgflng2sFirstImageStillFills) {
    open();
    world->frame();
    world->clock().setTimeScale(0);
    layer().setEnabled(true);
    world->frames(13);
    EXPECT_EQ(ring(), 1.0f);
    EXPECT_EQ(glow(), 0.0f);
    EXPECT_EQ(bar(), 0.0f);
    world->step(5);
    EXPECT_EQ(glow(), 0.0f);
    EXPECT_EQ(bar(), 0.0f);
}

TEST_F(LoadingBars, HidingTheLayerEmptiesBothOfImgflng2sImages) {
    open();
    layer().setEnabled(true);
    world->step(1);
    ASSERT_EQ(ring(), 1.0f);
    ASSERT_GT(glow(), 0.5f);
    layer().setEnabled(false);
    world->frame();
    EXPECT_EQ(ring(), 0.0f);
    EXPECT_EQ(glow(), 0.0f);
    layer().setEnabled(true);
    world->frames(12);
    EXPECT_LT(ring(), 1.0f);
    EXPECT_EQ(glow(), 0.0f);
}

// A bar with no layer to watch is a fault of the scene: one engine line a frame, nothing else breaks.
TEST_F(LoadingBars, AMissingLayerIsReportedAndTheOtherBarGoesOn) {
    world = croc::test::worldWithScene(R"({ "objects": [
      { "name": "Loading", "components": [ { "type": "UiLayer" } ], "children": [
          { "name": "Bar", "components": [ { "type": "Image" } ] },
          { "name": "Ring", "components": [ { "type": "Image" } ] },
          { "name": "Glow", "components": [ { "type": "Image" } ] } ] },
      { "name": "Bars", "components": [
          { "type": "loadingfill", "fields": { "panelim": "Loading/Bar" } },
          { "type": "imgflng2", "fields": { "panelim": "Loading/Ring", "img2": "Loading/Glow", "poi": "Loading" } } ] }
    ]})",
                                       framedOptions());
    world->frames(13);
    EXPECT_EQ(world->log().engineCount(), 13u);
    EXPECT_EQ(bar(), 0.0f);
    EXPECT_EQ(ring(), 1.0f);
}

// The main menu's slider.
const char* sliderScene = R"({ "objects": [
  { "name": "Menu", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Progress", "components": [ { "type": "Slider", "fields": { "value": 0.6 } } ] },
      { "name": "Volume", "components": [ { "type": "Slider", "fields": { "value": 0.8 } } ] } ] },
  { "name": "Logic", "components": [
      { "type": "mainmenuslider", "fields": { "mainSlider": "Menu/Progress" } },
      { "type": "sliderscript", "fields": { "mainSlider": "Menu/Volume" } } ] }
]})";

class MenuSliders : public ::testing::Test {
  protected:
    croc::Slider& slider(const char* path) { return componentAt<croc::Slider>(*world, path); }
    std::unique_ptr<croc::World> world = croc::test::worldWithScene(sliderScene, framedOptions());
};

TEST_F(MenuSliders, MainmenusliderRestoresNormalSpeedEmptiesItsSliderThenFillsItInFiveSeconds) {
    world->clock().setTimeScale(0.000001f);  // as a frozen scene would have left it
    world->frame();
    EXPECT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_LT(slider("Menu/Progress").value(), 0.001f);
    world->step(2);
    EXPECT_NEAR(slider("Menu/Progress").value(), 0.4f, 0.005f);
    world->step(3.1);
    EXPECT_EQ(slider("Menu/Progress").value(), 1.0f);
    world->step(1);
    EXPECT_EQ(slider("Menu/Progress").value(), 1.0f);
}

TEST_F(MenuSliders, SliderscriptStoresItselfAndEmptiesItsSliderWhenStarted) {
    EXPECT_FALSE(sliderscript::svalu.valid());  // stored when started, not when created
    EXPECT_EQ(slider("Menu/Volume").value(), 0.8f);
    world->frame();
    EXPECT_EQ(sliderscript::svalu.get(), &componentAt<sliderscript>(*world, "Logic"));
    EXPECT_EQ(slider("Menu/Volume").value(), 0.0f);
    // It empties the slider once; what the player sets afterwards stays.
    slider("Menu/Volume").setValue(0.5f);
    world->step(1);
    EXPECT_EQ(slider("Menu/Volume").value(), 0.5f);
}

}  // namespace
}  // namespace croc::game::test
