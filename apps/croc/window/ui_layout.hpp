#pragma once
// Where the interface lands in the window. Window pixels here have their
// origin at the top-left corner, y down, as the window system gives them;
// the engine's interface and touches count y up from the bottom. A layer's
// reference resolution is stretched over the whole window on each axis, as
// UiLayer::toLayer does for presses.

#include "engine/core/math.hpp"
#include "engine/ui/ui_element.hpp"
#include "platform/ads/ads_sdk.hpp"

namespace croc::app::window {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // top-left corner, y down
    bool contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 centre() const { return {x + width / 2, y + height / 2}; }
    bool empty() const { return width <= 0 || height <= 0; }
    // Every point of `other` lies in this one (an empty one lies anywhere).
    bool covers(const ScreenRect& other) const {
        return other.empty() || (other.x >= x && other.y >= y && other.x + other.width <= x + width &&
                                 other.y + other.height <= y + height);
    }
    // The two share an area, not just an edge.
    bool overlaps(const ScreenRect& other) const {
        return !empty() && !other.empty() && other.x < x + width && x < other.x + other.width &&
               other.y < y + height && y < other.y + other.height;
    }
    ScreenRect grown(float by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
    ScreenRect united(const ScreenRect& other) const;
};

// A window point (y down) as the engine counts screen pixels (y up), and back.
Vec2 toEngine(const Vec2& windowPoint, const Vec2& windowSize);
Vec2 toWindow(const Vec2& enginePoint, const Vec2& windowSize);

// An element's rectangle in the window: its layer's reference pixels scaled to the
// window, or window pixels when it has no layer.
ScreenRect screenRect(const UiRect& rect, const UiLayer* layer, const Vec2& windowSize);
ScreenRect screenRect(const UiElement& element, const Vec2& windowSize);

// The simulated SDK's banner strip: full width when adaptive, else a 468 x 60
// banner scaled with the window's height; placed at its alignment.
ScreenRect bannerRect(const platform::BannerAlignment& alignment, bool adaptive, const Vec2& windowSize);
// The close button of a full-screen ad, in its top-right corner.
ScreenRect adCloseRect(const Vec2& windowSize);

}  // namespace croc::app::window
