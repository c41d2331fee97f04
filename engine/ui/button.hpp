#pragma once
// Button: runs its bindings when a player presses it. A click runs `onClick`;
// a held button runs `onDown` when pressed and `onUp` when released. A press
// is taken only when the button's object is active in the hierarchy, the
// button is enabled and interactable, and no layer above it is hidden; a
// refused press runs nothing. A button may be bound to a key ("Q", "Space",
// "Left Shift": the key's name as the window knows it, any case): while the
// key is held, the button is pressed as a finger holding it would press it
// (see PointerRouter).

#include <string>
#include <string_view>
#include <utility>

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
    // The key bound to the button; empty: none.
    const std::string& key() const { return key_; }
    void setKey(std::string key) { key_ = std::move(key); }
    // Whether `name` is the bound key (names compare without case).
    bool boundTo(std::string_view name) const { return !key_.empty() && sameKey(key_, name); }
    static bool sameKey(std::string_view a, std::string_view b);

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
    std::string key_;
    bool held_ = false;
};

}  // namespace croc
