#pragma once
// Scrollbar: a scroll position from 0 to 1, clamped, and the handle's size
// as a share of the bar (0..1, clamped).

#include "engine/ui/ui_element.hpp"

namespace croc {

class Scrollbar : public UiElement {
  public:
    static void describe(TypeBuilder<Scrollbar>& t);

    float value() const { return value_; }
    void setValue(float value) { value_ = clamp01(value); }
    float size() const { return size_; }
    void setSize(float size) { size_ = clamp01(size); }

  protected:
    void attached() override;

  private:
    float value_ = 0;
    float size_ = 0.2f;
};

}  // namespace croc
