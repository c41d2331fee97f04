/*
 * Decides whether a layer is showing and converts screen points into the layer's own pixels, using
 * the reference size kept here.
 */
#include "engine/ui/ui_layer.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_element.hpp"

namespace croc {

void UiLayer::describe(TypeBuilder<UiLayer>& t) {
    t.field("referenceWidth", &UiLayer::referenceWidth_)
        .field("referenceHeight", &UiLayer::referenceHeight_)
        .field("sortOrder", &UiLayer::sortOrder_);
}

bool UiLayer::shown() const {
    return isActiveAndEnabled() && layersShown(object());
}

void UiLayer::setReferenceResolution(float width, float height) {
    referenceWidth_ = width;
    referenceHeight_ = height;
}

Vec2 UiLayer::toLayer(const Vec2& screenPoint, const Vec2& screenSize) const {
    // The layer is stretched over the whole screen on each axis.
    if (screenSize.x <= 0 || screenSize.y <= 0) return screenPoint;
    // Each axis scales on its own: with the default 1280 by 720 reference on a 2560 by 1440
    // screen, (640, 360) becomes (320, 180).
    return {screenPoint.x * referenceWidth_ / screenSize.x, screenPoint.y * referenceHeight_ / screenSize.y};
}

}  // namespace croc
