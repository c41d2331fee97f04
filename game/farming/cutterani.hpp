#pragma once
// cutterani: the cutter. cut11 lowers "pl" and starts the cutting sound 2 s
// later unless it is already playing; cutoff11 raises "pl" and stops the sound
// at the next run of delayed calls. Both take the animator again first.

#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
}  // namespace croc

namespace croc::game {

class cutterani : public croc::Behaviour {
  public:
    croc::Handle<croc::Animator> animator;  // its own; bool "pl"
    static inline croc::Handle<cutterani> co;
    croc::Handle<croc::AudioSource> cut;

    static constexpr double soundDelay = 2;  // s from cut11 to the cutting sound

    static void describe(croc::TypeBuilder<cutterani>& t);

    void onCreated() override;
    void onStarted() override;
    void cut11();
    void cutso();
    void cutsoff();
    void cutoff11();
};

}  // namespace croc::game
