#pragma once
// Straight-line movers that destroy themselves: each frame they move along
// their own forward axis, and their first frame asks for their destruction a
// fixed time later. (A request every frame would change nothing, since the
// first one is due first, yet it would queue one more request each frame.)
// forward: 30 m/s, gone after 2 s. m15Direction: 75 m/s, gravity on for its
// rigid body every frame, gone after 5 s.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

// Moves its object along its forward axis; destroys it a lifetime after its first frame.
class StraightMover : public croc::Behaviour {
  protected:
    void move(float speed, double lifetime);

  private:
    bool destroyRequested_ = false;
};

class forward : public StraightMover {
  public:
    static constexpr float speed = 30;     // m/s
    static constexpr double lifetime = 2;  // s

    static void describe(croc::TypeBuilder<forward>& t);

    void onFrame() override;
};

class m15Direction : public StraightMover {
  public:
    static constexpr float speed = 75;     // m/s
    static constexpr double lifetime = 5;  // s

    static void describe(croc::TypeBuilder<m15Direction>& t);

    void onFrame() override;
};

}  // namespace croc::game
