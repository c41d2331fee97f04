/*
 * Registers the fields shared by interface elements and finds their layers by walking from an
 * object up through its parents.
 */
#include "engine/ui/ui_element.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc {

void UiElement::describe(TypeBuilder<UiElement>& t) {
    t.field("x", &UiElement::x_)
        .field("y", &UiElement::y_)
        .field("width", &UiElement::width_)
        .field("height", &UiElement::height_)
        .field("color", &UiElement::color_)
        .field("hitTarget", &UiElement::hitTarget_);
}

void UiElement::setRect(const UiRect& r) {
    x_ = r.x;
    y_ = r.y;
    width_ = r.width;
    height_ = r.height;
}

UiLayer* UiElement::layer() const {
    return nearestLayer(object());
}

bool UiElement::layersShown() const {
    // The prefix is needed: inside the method, the plain name would find the member, which takes
    // no argument.
    return croc::layersShown(object());
}

UiLayer* nearestLayer(const SceneObject& object) {
    // A disabled layer is returned like any other; whether it hides the object is for
    // layersShown() to tell.
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        if (UiLayer* l = o->getComponent<UiLayer>()) return l;
    return nullptr;
}

bool layersShown(const SceneObject& object) {
    // Goes through all components, since getComponent would yield a single layer and could miss a
    // disabled second one.
    for (const SceneObject* o = &object; o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (const auto* l = dynamic_cast<const UiLayer*>(c.get()); l != nullptr && !l->enabled())
                return false;
    return true;
}

}  // namespace croc
