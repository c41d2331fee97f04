#pragma once
// updownsc: switches the tower's animation from two class-wide flags. Every
// frame a set `up` runs its animator with "tower" false and a set `down` with
// "tower" true (each logged); `fall` stops the animator unless both are set.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
}  // namespace croc

namespace croc::game {

class updownsc : public croc::Behaviour {
  public:
    croc::Handle<croc::Animator> animator;  // its own, taken when started; bool "tower"
    static inline bool up = false;
    static inline bool down = false;

    static void describe(croc::TypeBuilder<updownsc>& t);

    void onStarted() override;
    void onFrame() override;

    void fall();

  private:
    int towerSlot_ = -1;  // "tower", looked up once
};

}  // namespace croc::game
