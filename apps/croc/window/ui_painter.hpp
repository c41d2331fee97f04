#pragma once
// UiPainter: the interface over the 3D view, drawn with Dear ImGui's draw
// lists. Every shown element is drawn at its rectangle scaled to the window,
// lowest layer (sortOrder) first and in scene order within a layer, so what
// is drawn on top is what takes a press (ui_pointer.hpp): buttons in their
// colour with an outline, greyed out when not interactable; images in their
// colour, filled from the left by their fill amount; sliders and scrollbars
// with their track, value and handle; texts centred in their rectangle at
// their font size, scaled with the window by the smaller of the layer's two
// stretches, so a label keeps inside its button however the window's shape
// differs from the layer's. A button bound to a key shows the key's name on a small
// dark tag in its top-right corner, drawn over everything of its own sort
// order (its picture and label included) and under higher layers. Above
// everything, the simulated ads SDK's banner strip at its alignment and its
// full-screen ad with a close button.
//
// What an opaque fill drawn later hides wholly is left out, and opaque fills
// nothing drawn before overlaps become window clears (plan): the overdraw a
// software rasteriser pays for stays near one screen.
//
// While recording, the painter also keeps every text it laid out with what it
// was drawn over, so a check can read contrast and fit from the very layout
// that is drawn.

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "apps/croc/window/ui_layout.hpp"
#include "engine/core/math.hpp"

struct ImDrawList;
struct ImFont;
struct ImFontAtlas;

namespace croc {
class UiElement;
class UiLayer;
namespace platform {
class SimulatedAdsSdk;
}
}  // namespace croc

namespace croc::app::window {

class SceneScan;

// The interface's font, added to `atlas`: DejaVu Sans where the system has it, else
// Dear ImGui's own.
ImFont& addUiFont(ImFontAtlas& atlas);

// How a button that would refuse a press is shown: towards grey and half seen.
Color greyedOut(const Color& c);

// A text broken into centred lines within its rectangle's width; a block taller
// than the rectangle is set smaller, down to half its size.
struct TextLayout {
    static constexpr int maxLines = 16;
    std::array<const char*, maxLines> begin{};
    std::array<const char*, maxLines> end{};
    std::array<float, maxLines> width{};
    int count = 0;
    float size = 0;         // the font size the lines are set at, in window pixels
    float widest = 0;       // the widest line
    bool complete = false;  // every character found a line
    float height() const { return static_cast<float>(count) * size; }
};
TextLayout layOutText(ImFont& font, float size, float width, float height, const char* text);

// How much a layer's font sizes grow or shrink in a window: the smaller of its two
// stretches, so text never grows wider than the rectangles it was placed in.
float fontScale(const UiLayer* layer, const Vec2& windowSize);

// The WCAG contrast ratio of two opaque colours (1 to 21).
float contrastRatio(const Color& a, const Color& b);

// A text as it was drawn: its element, rectangle and layout, and the lowest contrast
// its colour has against what lies under its ink, the 3D view taken as black and as white.
struct LaidText {
    const UiElement* element = nullptr;
    ScreenRect rect;
    ScreenRect ink;  // the lines' bounding box
    TextLayout layout;
    Color color;
    float contrast = 0;
};

class UiPainter {
  public:
    // Lays the interface of this frame out: each shown element's rectangle, text lines and
    // footprint; which elements lie wholly under an opaque fill drawn after them (not drawn);
    // and, with a `clearScale` (framebuffer pixels a window pixel; 0 for none), which opaque
    // fills become window clears ahead of the rest (fills no earlier drawing overlaps, on whole
    // framebuffer pixels): a software rasteriser clears a rectangle for a fraction of what
    // shading it costs.
    void plan(const SceneScan& scan, const platform::SimulatedAdsSdk* ads, const Vec2& windowSize,
              ImFont& font, float clearScale);
    // An opaque fill of the plan covers the whole window: nothing of the 3D view shows.
    bool coversWindow() const { return coversWindow_; }
    // The plan's clears, in the current GL framebuffer, `framebufferHeight` pixels high. Needs a
    // current OpenGL context.
    void clear(int framebufferHeight) const;
    // The rest of the plan, as Dear ImGui geometry.
    void paint(ImDrawList& list, ImFont& font);
    // Plans without clears and paints all: the whole interface as geometry.
    void draw(const SceneScan& scan, const platform::SimulatedAdsSdk* ads, const Vec2& windowSize,
              ImDrawList& list, ImFont& font);

    // The plan's cleared area, in window pixels.
    float clearedArea() const;
    // Elements of the plan left out under an opaque fill.
    std::size_t hiddenCount() const;

    // Keep the texts of each draw (off by default: it costs a walk of what lies under each).
    void setRecording(bool on) { recording_ = on; }
    const std::vector<LaidText>& laidTexts() const { return laid_; }

  private:
    // A shown element as the plan has it.
    struct Entry {
        int sortOrder = 0;
        const UiElement* element = nullptr;
        ScreenRect rect;    // its rectangle in the window
        ScreenRect bounds;  // every pixel it may touch (outlines, handles, glyphs, its key tag)
        ScreenRect fill;    // the part it paints opaque, in `fillColor`; empty when none
        Color fillColor;
        TextLayout layout;     // a text's lines
        bool hidden = false;   // wholly under an opaque fill drawn later
        bool cleared = false;  // its fill is a window clear
    };
    void footprint(Entry& entry, const Vec2& windowSize, ImFont& font) const;
    void hideCovered(const ScreenRect& banner);
    void planClears();
    void drawElement(std::size_t index, ImDrawList& list, ImFont& font);
    // What the elements order_[0, index) left at a window point over a 3D view of `scene`.
    Color paintedUnder(std::size_t index, const Vec2& point, const Color& scene) const;
    void record(std::size_t index);
    // The key tags of the buttons in order_[from, to).
    void drawKeyTags(std::size_t from, std::size_t to, ImDrawList& list, ImFont& font) const;
    void drawAds(ImDrawList& list, ImFont& font) const;

    std::vector<Entry> order_;  // lowest sort order first, scene order within one; kept between frames
    std::vector<ScreenRect> drawn_;
    std::vector<LaidText> laid_;
    const platform::SimulatedAdsSdk* ads_ = nullptr;
    Vec2 windowSize_;
    float clearScale_ = 0;
    bool coversWindow_ = false;
    bool recording_ = false;
};

// The area Dear ImGui's list shades: the sum of its triangles' areas, in pixels.
float shadedArea(const ImDrawList& list);

}  // namespace croc::app::window
