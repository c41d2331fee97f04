#pragma once
// Slider: a value between minValue and maxValue (0 and 1 unless set), always
// clamped into them; a value from scene data outside the range is clamped
// when the slider is read. A range given the wrong way round is used as
// if its ends were swapped.

#include "engine/core/list.hpp"
#include "engine/scene/binding.hpp"
#include "engine/ui/ui_element.hpp"

namespace croc {

class Slider : public UiElement {
  public:
    static void describe(TypeBuilder<Slider>& t);

    // Run, in order, each time a finger (or `slide`) changes the value; not on setValue.
    List<Binding> onValueChanged;

    float value() const { return value_; }
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float min);  // the value is clamped into the new range
    void setMaxValue(float max);
    // Where the value sits in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

    // A finger moves it to `value` (clamped): onValueChanged runs when the value changed.
    // Refused (false, nothing changes) when the slider is not shown.
    bool slide(float value);
    // The value a finger at `layerPoint` (the slider's layer coordinates) sets: along the
    // slider's width, from minValue at its left edge to maxValue at its right.
    float valueAt(const Vec2& layerPoint) const;

  protected:
    void attached() override { setValue(value_); }

  private:
    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace croc
