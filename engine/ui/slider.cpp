#include "engine/ui/slider.hpp"

#include <algorithm>

namespace croc {

void Slider::describe(TypeBuilder<Slider>& t) {
    t.inherit<UiElement>();
    t.field("minValue", &Slider::minValue_)
        .field("maxValue", &Slider::maxValue_)
        .field("value", &Slider::value_);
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
    if (maxValue_ == minValue_) return 0;
    return clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

}  // namespace croc
