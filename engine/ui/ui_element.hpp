#pragma once
// UiElement: what every interface element (button, image, slider, scrollbar,
// text) has: a rectangle on its layer and a colour. The rectangle is in the
// layer's reference pixels (see UiLayer), x and y its bottom-left corner, y up;
// every element of a layer is placed on the layer directly, whatever objects
// lie between them.

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_registry.hpp"

namespace croc {

class SceneObject;
class UiLayer;

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class UiElement : public Component {
  public:
    static void describe(TypeBuilder<UiElement>& t);

    UiRect rect() const { return {x_, y_, width_, height_}; }
    void setRect(const UiRect& r);
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    // Whether it takes fingers; a glow or a shade that should not catch taps sets it false,
    // and fingers reach what lies under it.
    bool hitTarget() const { return hitTarget_; }

    // The nearest layer on this object or above it; nullptr when there is none.
    UiLayer* layer() const;
    // Every layer on this object and above it is enabled (true with no layer at all).
    bool layersShown() const;
    // On screen: enabled, on an object active in the hierarchy, and no layer above hides it.
    bool shown() const { return isActiveAndEnabled() && layersShown(); }

  protected:
    float x_ = 0;
    float y_ = 0;
    float width_ = 160;
    float height_ = 40;
    Color color_;
    bool hitTarget_ = true;
};

// The nearest layer on `object` or one of its ancestors.
UiLayer* nearestLayer(const SceneObject& object);
// No layer on `object` or one of its ancestors is disabled.
bool layersShown(const SceneObject& object);

}  // namespace croc
