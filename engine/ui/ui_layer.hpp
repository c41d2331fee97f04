#pragma once
// UiLayer: a screen layer of the interface (a menu, a HUD, an end screen).
// Its enabled flag shows or hides it and takes or refuses its input; nothing
// else. Disabling a layer deactivates no object and sends no lifecycle event
// to anything under it, so the behaviours on a hidden menu keep running.
// Layers may nest: an element is hidden when any layer above it is disabled.
// The layer's reference resolution is the pixel space its elements are placed
// in; the window scales it to the screen.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_registry.hpp"

namespace croc {

class UiLayer : public Component {
  public:
    static void describe(TypeBuilder<UiLayer>& t);

    // Enabled, on an object active in the hierarchy, and no layer above it disabled.
    bool shown() const;

    float referenceWidth() const { return referenceWidth_; }
    float referenceHeight() const { return referenceHeight_; }
    void setReferenceResolution(float width, float height);
    int sortOrder() const { return sortOrder_; }  // higher draws on top and takes a touch first
    void setSortOrder(int order) { sortOrder_ = order; }

    // A point in screen pixels (y up) of a screen `screenSize` big, in this layer's pixels.
    Vec2 toLayer(const Vec2& screenPoint, const Vec2& screenSize) const;

  private:
    float referenceWidth_ = 1280;
    float referenceHeight_ = 720;
    int sortOrder_ = 0;
};

}  // namespace croc
