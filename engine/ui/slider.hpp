#pragma once
// Slider: a value between minValue and maxValue (0 and 1 unless set), always
// clamped into them; a value from scene data outside the range is clamped
// when the slider is read. A range given the wrong way round is used as
// if its ends were swapped.

#include "engine/ui/ui_element.hpp"

namespace croc {

class Slider : public UiElement {
  public:
    static void describe(TypeBuilder<Slider>& t);

    float value() const { return value_; }
    void setValue(float value);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float min);  // the value is clamped into the new range
    void setMaxValue(float max);
    // Where the value sits in the range, 0..1 (0 for an empty range).
    float normalizedValue() const;

  protected:
    void attached() override { setValue(value_); }

  private:
    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace croc
