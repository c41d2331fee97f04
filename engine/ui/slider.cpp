/*
 * Keeps a slider's value inside its range and maps finger positions to values. The limit setters
 * and slide() pass through setValue(), which clamps. Of these, slide() alone goes on to run the
 * bindings.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>

#include "engine/scene/scene_object.hpp"

namespace croc {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.inherit<UiElement>();
    t.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_)
        .field("onValueChanged", &Slider::onValueChanged);
}

void Slider::setValue(float value) {
    value_ = clamp(value, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
}

void Slider::setMinValue(float min) {
    minValue_ = min;
    setValue(value_);
}

void Slider::setMaxValue(float max) {
    maxValue_ = max;
    setValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue_ == minValue_) return 0;
    return clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

bool Slider::slide(float value) {
    if (!shown()) return false;
    const float before = value_;
    setValue(value);
    // Compared after clamping: sliding from 1 to 5 in a 0..1 range is accepted but runs nothing.
    if (value_ == before) return true;
    // By index: a binding may add to or clear the list it is run from.
    for (std::size_t i = 0; i < onValueChanged.size(); ++i)
        onValueChanged.items()[i].invoke(world());
    return true;
}

float Slider::valueAt(const Vec2& layerPoint) const {
    if (width_ <= 0) return minValue_;
    // With x_ 100, width_ 200 and a range of 0..10, a finger at x 150 gives t 0.25, so 2.5.
    const float t = clamp01((layerPoint.x - x_) / width_);
    return minValue_ + t * (maxValue_ - minValue_);
}

}  // namespace croc
