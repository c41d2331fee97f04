#pragma once
// UiPainter: the interface over the 3D view, drawn with Dear ImGui's draw
// lists. Every shown element is drawn at its rectangle scaled to the window,
// lowest layer (sortOrder) first and in scene order within a layer, so what
// is drawn on top is what takes a press (ui_pointer.hpp): buttons in their
// colour with an outline, greyed out when not interactable; images in their
// colour, filled from the left by their fill amount; sliders and scrollbars
// with their track, value and handle; texts centred in their rectangle at
// their font size. A button bound to a key shows the key's name on a small
// dark tag in its top-right corner, drawn over everything of its own sort
// order (its picture and label included) and under higher layers. Above
// everything, the simulated ads SDK's banner strip at its alignment and its
// full-screen ad with a close button.

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/math.hpp"

struct ImDrawList;
struct ImFont;

namespace croc {
class UiElement;
namespace platform {
class SimulatedAdsSdk;
}
}  // namespace croc

namespace croc::app::window {

class SceneScan;

// How a button that would refuse a press is shown: towards grey and half seen.
Color greyedOut(const Color& c);

class UiPainter {
  public:
    void draw(const SceneScan& scan, const platform::SimulatedAdsSdk* ads, const Vec2& windowSize,
              ImDrawList& list, ImFont& font);

  private:
    void drawElement(const UiElement& element, const Vec2& windowSize, ImDrawList& list, ImFont& font);
    // The key tags of the buttons in order_[from, to).
    void drawKeyTags(std::size_t from, std::size_t to, const Vec2& windowSize, ImDrawList& list,
                     ImFont& font) const;

    std::vector<std::pair<int, const UiElement*>> order_;  // sortOrder, element; kept between frames
};

}  // namespace croc::app::window
