#pragma once
// Where the third-person controller meets the game: two values of the
// player's animation behaviour. The game's behaviour implements
// ControllerHooks and offers itself to the World's ControllerHooksService
// when it is created; the newest offer wins, and the controller drops the
// hooks when their owner is gone.

#include "engine/scene/handle.hpp"
#include "engine/scene/system.hpp"

namespace croc {
class Component;
}

namespace croc::platform {

class ControllerHooks {
  public:
    virtual ~ControllerHooks() = default;
    // Written in every movement update of the free mode: |x| + |y| of the input,
    // clamped to 0..1, plus 0.5 while sprinting.
    virtual void setMovementAmount(float amount) = 0;
    // Read in every motor update: while true the player stands still.
    virtual bool biteInProgress() const = 0;
};

class ControllerHooksService final : public System {
  public:
    void offer(Component& owner, ControllerHooks& hooks);
    void withdraw(const Component& owner);  // only if `owner` made the current offer
    ControllerHooks* hooks() const { return owner_.valid() ? hooks_ : nullptr; }

  private:
    Handle<Component> owner_;
    ControllerHooks* hooks_ = nullptr;
};

}  // namespace croc::platform
