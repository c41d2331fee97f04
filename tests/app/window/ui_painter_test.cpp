// What the painter leaves out and what it clears: an element wholly under an
// opaque fill drawn after it is not drawn, a translucent one hides nothing, a
// key tag shows over its own sort order; opaque fills nothing earlier overlaps
// become clears on whole pixels only, and a window-wide one hides the 3D view.
#ifdef CROC_WINDOW

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>

#include "tests/app/window/ui_fonts.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

// A lower layer with a window-wide backdrop of `backdrop` alpha, a button (bound to a key when
// `key` is set) and a label; an upper layer with a panel of `panel` (x y width height, reference
// pixels of 1280 x 720) in `alpha` and a label on it.
std::string twoLayers(const std::string& panel, float alpha, bool key = false, float backdrop = 1) {
    return fmt::format(R"({{ "objects": [
  {{ "name": "Low", "components": [ {{ "type": "UiLayer", "fields": {{ "referenceWidth": 1280, "referenceHeight": 720 }} }} ],
    "children": [
      {{ "name": "Backdrop", "components": [ {{ "type": "Image", "fields": {{ "x": 0, "y": 0, "width": 1280, "height": 720, "color": [0.1, 0.3, 0.1, {}] }} }} ] }},
      {{ "name": "Go", "components": [ {{ "type": "Button", "fields": {{ "x": 100, "y": 100, "width": 200, "height": 80{} }} }} ] }},
      {{ "name": "Words", "components": [ {{ "type": "Text", "fields": {{ "x": 100, "y": 300, "width": 300, "height": 60, "text": "under" }} }} ] }} ] }},
  {{ "name": "High", "components": [ {{ "type": "UiLayer", "fields": {{ "referenceWidth": 1280, "referenceHeight": 720, "sortOrder": 1 }} }} ],
    "children": [
      {{ "name": "Panel", "components": [ {{ "type": "Image", "fields": {{ {}, "color": [0.2, 0.2, 0.25, {}] }} }} ] }},
      {{ "name": "Label", "components": [ {{ "type": "Text", "fields": {{ "x": 500, "y": 500, "width": 200, "height": 60, "text": "over" }} }} ] }} ] }}
]}})",
                       backdrop, key ? R"(, "key": "Q")" : "", panel, alpha);
}

constexpr const char* whole = R"("x": 0, "y": 0, "width": 1280, "height": 720)";

TEST(UiPainter, WhatAnOpaqueFillAboveCoversIsLeftOut) {
    struct Case {
        const char* what;
        std::string scene;
        std::size_t hidden;
        bool coversWindow;
        std::size_t texts;  // laid out as drawn: a hidden one is not
    };
    // The lower backdrop is translucent here: only the upper panel can hide the 3D view.
    const float low = 0.8f;
    const Case cases[] = {
        // The lower backdrop, button and text.
        {"an opaque window-wide panel", twoLayers(whole, 1, false, low), 3, true, 1},
        {"a translucent one", twoLayers(whole, 0.9f, false, low), 0, false, 2},
        {"a fully transparent one, drawn as nothing", twoLayers(whole, 0, false, low), 1, false, 2},
        // Over the button (window pixels 100..300 x 540..620, its outline 2 more) and the text,
        // not the backdrop; then a pixel short of the outline.
        {"an opaque panel over the button and text",
         twoLayers(R"("x": 98, "y": 98, "width": 404, "height": 264)", 1, false, low), 2, false, 1},
        {"an opaque panel a pixel short of the button's outline",
         twoLayers(R"("x": 99, "y": 98, "width": 403, "height": 264)", 1, false, low), 1, false, 1},
        // A key tag is drawn after its own layer, so only a higher layer hides it: here it does.
        {"an opaque panel over a tagged button", twoLayers(whole, 1, true, low), 3, true, 1},
    };
    UiFonts fonts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto world = worldWithScene(c.scene);
        world->frame();
        const auto& texts = fonts.lay(*world, {1280, 720});
        EXPECT_EQ(fonts.painter().hiddenCount(), c.hidden);
        EXPECT_EQ(fonts.painter().coversWindow(), c.coversWindow);
        EXPECT_EQ(texts.size(), c.texts);
    }
}

TEST(UiPainter, AKeyTagShowsOverAnOpaqueFillOfItsOwnLayer) {
    const std::string scene = R"({ "objects": [
  { "name": "Layer", "components": [ { "type": "UiLayer", "fields": { "referenceWidth": 1280, "referenceHeight": 720 } } ],
    "children": [
      { "name": "Go", "components": [ { "type": "Button", "fields": { "x": 100, "y": 100, "width": 200, "height": 80, "key": "Q" } } ] },
      { "name": "Stop", "components": [ { "type": "Button", "fields": { "x": 400, "y": 100, "width": 200, "height": 80 } } ] },
      { "name": "Cover", "components": [ { "type": "Image", "fields": { "x": 0, "y": 0, "width": 1280, "height": 720 } } ] } ] }
]})";
    UiFonts fonts;
    auto world = worldWithScene(scene);
    world->frame();
    fonts.lay(*world, {1280, 720});
    EXPECT_EQ(fonts.painter().hiddenCount(), 1u);  // Stop alone
}

TEST(UiPainter, OpaqueFillsNothingEarlierOverlapsAreClearsOnWholePixels) {
    UiFonts fonts;
    const Vec2 window(1280, 720);
    const float screen = window.x * window.y;
    const float go = 200 * 80;  // the lower button's white fill, a clear whenever it shows
    {
        // The lower backdrop is hidden; the panel above is the first thing drawn: a clear, and all
        // that is shaded besides is its label.
        auto world = worldWithScene(twoLayers(whole, 1));
        world->frame();
        fonts.lay(*world, window);
        EXPECT_FLOAT_EQ(fonts.painter().clearedArea(), screen);
        EXPECT_LT(fonts.shaded(), 0.01f);
        fonts.lay(*world, window, 0);
        EXPECT_FLOAT_EQ(fonts.painter().clearedArea(), 0);
        EXPECT_GT(fonts.shaded(), 1.0f);
    }
    {
        // Under a translucent panel the lower backdrop and button are clears; the panel is drawn
        // over what was drawn before it, so it is shaded.
        auto world = worldWithScene(twoLayers(whole, 0.9f));
        world->frame();
        fonts.lay(*world, window);
        EXPECT_FLOAT_EQ(fonts.painter().clearedArea(), screen + go);
        EXPECT_GT(fonts.shaded(), 1.0f);
    }
    {
        // An opaque panel over the lower button's outline and text is drawn as geometry: a clear
        // would land under them.
        auto world = worldWithScene(twoLayers(R"("x": 50, "y": 50, "width": 200, "height": 100)", 1));
        world->frame();
        fonts.lay(*world, window);
        EXPECT_FLOAT_EQ(fonts.painter().clearedArea(), screen + go);
    }
    {
        // A panel off whole pixels is shaded, the window-wide backdrop still a clear.
        auto world = worldWithScene(twoLayers(R"("x": 700.5, "y": 20, "width": 100, "height": 100)", 1));
        world->frame();
        fonts.lay(*world, window);
        EXPECT_FLOAT_EQ(fonts.painter().clearedArea(), screen + go);
        fonts.lay(*world, window, 2);  // on whole framebuffer pixels at twice the window's scale
        EXPECT_FLOAT_EQ(fonts.painter().clearedArea(), screen + go + 100 * 100);
    }
}

}  // namespace
}  // namespace croc::test

#endif
