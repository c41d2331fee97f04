#pragma once
// Button: runs its bindings when a player presses it. A click runs `onClick`;
// a held button runs `onDown` when pressed and `onUp` when released. A press
// is taken only when the button's object is active in the hierarchy, the
// button is enabled and interactable, and no layer above it is hidden; a
// refused press runs nothing.

#include "engine/core/list.hpp"
#include "engine/scene/binding.hpp"
#include "engine/ui/ui_element.hpp"

namespace croc {

class Image;

class Button : public UiElement {
  public:
    static void describe(TypeBuilder<Button>& t);

    // Bindings in the order they run. Edits made by a binding while the list
    // runs are seen by the rest of that run.
    List<Binding> onClick;
    List<Binding> onDown;
    List<Binding> onUp;

    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }

    // Whether a press would be taken now, and if not, why (for scripts and the log).
    bool canPress() const { return refusal() == nullptr; }
    const char* refusal() const;

    // A press as a player would make it: false (and nothing runs) when refused.
    bool press();    // onClick
    bool hold();     // onDown; the button is held until release()
    bool release();  // onUp
    bool held() const { return held_; }

    // The image on the button's own object (its picture), or nullptr.
    Image* image() const;

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    bool run(List<Binding>& bindings);

    bool interactable_ = true;
    bool held_ = false;
};

}  // namespace croc
