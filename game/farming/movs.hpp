#pragma once
// movs: the farmer's walk. walk raises "walk" and starts the walking sound
// unless it is playing, idle lowers it and stops the sound; push and pushstop
// raise and lower "push".

#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
}  // namespace croc

namespace croc::game {

class movs : public croc::Behaviour {
  public:
    croc::Handle<croc::Animator> animator;  // its own, taken when started
    croc::Handle<croc::AudioSource> v1;     // walking sound
    static inline croc::Handle<movs> ani;

    static void describe(croc::TypeBuilder<movs>& t);

    void onCreated() override;
    void onStarted() override;
    void walk();
    void idle();
    void push();
    void pushstop();
};

}  // namespace croc::game
