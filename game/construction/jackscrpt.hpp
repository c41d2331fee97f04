#pragma once
// jackscrpt: the jack the carrier pushes. Meeting its first target ("jack") or
// its second ("jack2") places it: the jack models swap, brdgcons ends the
// placement, and the driving panel returns 2 s later.

#include <cstdint>

#include "engine/anim/animator.hpp"
#include "engine/anim/legacy_animation.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/time/sequence.hpp"
#include "game/construction/brdgcons.hpp"

namespace croc::game {

class jackscrpt : public croc::Behaviour {
  public:
    croc::Handle<brdgcons> a;
    croc::Handle<croc::Animator> animator;  // its own, taken when started
    croc::Handle<croc::SceneObject> jeck1;
    croc::Handle<croc::SceneObject> jeck12;
    croc::Handle<croc::SceneObject> jeck13;
    croc::Handle<croc::SceneObject> jeckcube;
    croc::Handle<croc::SceneObject> jeckcube2;
    croc::Handle<croc::LegacyAnimation> Take;  // its own, taken when started
    static inline croc::Handle<jackscrpt> pl;

    static void describe(croc::TypeBuilder<jackscrpt>& t);

    void onCreated() override;
    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void jeckof();
    void main();
    void win();
    void Anim();
    croc::Sequence wait1();

  private:
    std::uint32_t jackTag_ = 0;
    std::uint32_t jack2Tag_ = 0;
};

}  // namespace croc::game
