#pragma once
// rock: a rock piece's animation. When started it disables the LegacyAnimation
// of its own object; every frame, once `q` is set (by the piece's
// lvl2rockani on a hit), it enables it, so the animation runs.

#include "engine/anim/legacy_animation.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

// The LegacyAnimation of `b`'s own object; throws MissingReference when there is none.
croc::LegacyAnimation& ownAnimation(const croc::Behaviour& b);

class rock : public croc::Behaviour {
  public:
    bool q = false;

    static void describe(croc::TypeBuilder<rock>& t);

    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
