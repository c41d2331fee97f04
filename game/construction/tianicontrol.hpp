#pragma once
// tianicontrol: the machine's wheels. Their "tire" and "back" parameters follow
// brdgcons' driving flags every frame; the wheel animation runs only while a
// collider tagged "solid" is inside its trigger volume.

#include <cstdint>

#include "engine/anim/animator.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/construction/brdgcons.hpp"

namespace croc::game {

class tianicontrol : public croc::Behaviour {
  public:
    croc::Handle<croc::Animator> animator;  // its own, taken when started
    croc::Handle<brdgcons> a;

    static void describe(croc::TypeBuilder<tianicontrol>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerStay(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;

    // Wheel buttons; the next frame's mirroring of the driving flags overrides them.
    void forwar() { animator->setBool("tire", true); }
    void forwarfals() { animator->setBool("tire", false); }
    void backwar() { animator->setBool("back", true); }
    void backwafals() { animator->setBool("back", false); }

  private:
    std::uint32_t solidTag_ = 0;
    int tireSlot_ = -1;  // set every frame: looked up once, at start
    int backSlot_ = -1;
};

}  // namespace croc::game
