#pragma once
// Straight-line movers that destroy themselves: each frame they move along
// their own forward axis and ask for their destruction a fixed time later. The
// engine merges the requests for one object, the earliest due standing, so the
// object goes a lifetime after its first frame and the repeats cost nothing.
// forward: 30 m/s, gone after 2 s. m15Direction: 75 m/s, gravity on for its
// rigid body every frame, gone after 5 s.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

// Moves its object along its forward axis; destroys it a lifetime after its first frame.
class StraightMover : public croc::Behaviour {
  protected:
    void move(float speed, double lifetime);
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
