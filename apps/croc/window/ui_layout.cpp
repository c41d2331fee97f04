/*
 * Converts rectangles and points between the interface's y-up coordinates and the window's y-down
 * pixels, and places the simulated ads in the same window space. Each result depends only on its
 * arguments, so drawing and hit testing agree when both pass the same window size.
 */
#include "apps/croc/window/ui_layout.hpp"

#include <algorithm>

#include "engine/ui/ui_layer.hpp"

namespace croc::app::window {

ScreenRect ScreenRect::united(const ScreenRect& other) const {
    // An empty rectangle is skipped, or its corner at the origin would stretch the union.
    if (other.empty()) return *this;
    if (empty()) return other;
    const float left = std::min(x, other.x);
    const float top = std::min(y, other.y);
    return {left, top, std::max(x + width, other.x + other.width) - left,
            std::max(y + height, other.y + other.height) - top};
}

Vec2 toEngine(const Vec2& windowPoint, const Vec2& windowSize) {
    return {windowPoint.x, windowSize.y - windowPoint.y};
}

Vec2 toWindow(const Vec2& enginePoint, const Vec2& windowSize) {
    return {enginePoint.x, windowSize.y - enginePoint.y};
}

ScreenRect screenRect(const UiRect& rect, const UiLayer* layer, const Vec2& windowSize) {
    float sx = 1;
    float sy = 1;
    if (layer != nullptr && layer->referenceWidth() > 0 && layer->referenceHeight() > 0) {
        sx = windowSize.x / layer->referenceWidth();
        sy = windowSize.y / layer->referenceHeight();
    }
    // For a 1920 x 1080 reference in a 960 x 540 window, y 200 and height 100 become a height of
    // 50 and a top edge at 540 - 100 - 50 = 390.
    const float height = rect.height * sy;
    return {rect.x * sx, windowSize.y - rect.y * sy - height, rect.width * sx, height};
}

ScreenRect screenRect(const UiElement& element, const Vec2& windowSize) {
    return screenRect(element.rect(), element.layer(), windowSize);
}

ScreenRect bannerRect(const platform::BannerAlignment& alignment, bool adaptive, const Vec2& windowSize) {
    using platform::BannerHorizontal;
    using platform::BannerVertical;
    // A window 1440 high doubles the fixed banner to 936 x 120, its width cut to the window's.
    const float scale = windowSize.y / 720.0f;
    float width = adaptive ? windowSize.x : std::min(windowSize.x, 468.0f * scale);
    float height = adaptive ? std::max(50.0f, windowSize.y * 0.08f) : 60.0f * scale;
    float x = 0;
    if (alignment.horizontal == BannerHorizontal::Center) x = (windowSize.x - width) / 2;
    if (alignment.horizontal == BannerHorizontal::Right) x = windowSize.x - width;
    float y = windowSize.y - height;
    if (alignment.vertical == BannerVertical::Top) y = 0;
    if (alignment.vertical == BannerVertical::Center) y = (windowSize.y - height) / 2;
    return {x, y, width, height};
}

ScreenRect adCloseRect(const Vec2& windowSize) {
    // At 720 high the side is 57.6 and the margin about 23; below 400 high the side stays at 32.
    const float side = std::max(32.0f, windowSize.y * 0.08f);
    const float margin = side * 0.4f;
    return {windowSize.x - side - margin, margin, side, side};
}

}  // namespace croc::app::window
