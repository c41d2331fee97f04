/*
 * Decides whether a button takes a press and, when it does, runs one of its binding lists. The
 * click, hold and release calls share run(), which asks refusal() through canPress() before it
 * runs a binding. The held flag follows successful holds and releases, and also drops when the
 * button stops being live.
 */
#include "engine/ui/button.hpp"

#include <algorithm>
#include <cctype>

#include "engine/scene/scene_object.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"

namespace croc {

void Button::describe(TypeBuilder<Button>& t) {
    t.inherit<UiElement>();
    t.field("interactable", &Button::interactable_)
        .field("onClick", &Button::onClick)
        .field("onDown", &Button::onDown)
        .field("onUp", &Button::onUp)
        .field("key", &Button::key_);
}

bool Button::sameKey(std::string_view a, std::string_view b) {
    // std::tolower is undefined for a negative char, hence the cast.
    auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
    // The sizes are compared first, so std::equal cannot read past the end of `b`.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

const char* Button::refusal() const {
    if (!object().activeInHierarchy()) return "its object is inactive";
    if (!isActiveAndEnabled()) return "the button is disabled";
    if (!layersShown()) return "its layer is hidden";
    if (!interactable_) return "the button is not interactable";
    return nullptr;
}

bool Button::run(List<Binding>& bindings) {
    // Asked once: a binding that disables the button does not stop the bindings after it.
    if (!canPress()) return false;
    // By index: a binding may add to or clear the list it is run from.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        bindings.items()[i].invoke(world());
    return true;
}

bool Button::press() {
    return run(onClick);
}

bool Button::hold() {
    if (!run(onDown)) return false;
    held_ = true;
    return true;
}

bool Button::release() {
    if (!run(onUp)) return false;
    held_ = false;
    return true;
}

Image* Button::image() const {
    return object().getComponent<Image>();
}

void Button::liveChanged(bool live, bool) {
    // A button that leaves the screen is no longer under the finger.
    if (!live) held_ = false;
}

}  // namespace croc
