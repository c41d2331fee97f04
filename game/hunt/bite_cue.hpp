#pragma once
// BiteCue: what a player hears and sees the moment a bite lands. It sits on
// a carcass display, which the crocodile shows at each bite (and hides when
// the kill counts, 3 s later): each time the display comes on it plays its
// sound and its effect from the start and shows `popup` (a "+1" by the kill
// counter); `showFor` seconds later the effect stops and the popup goes.
// Any of the three may be left unset.

#include "engine/audio/audio_source.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class BiteCue : public croc::Behaviour {
  public:
    croc::Handle<croc::AudioSource> sound;      // the crunch
    croc::Handle<croc::ParticleSystem> effect;  // the splash at the mouth
    croc::Handle<croc::SceneObject> popup;      // the "+1"
    float showFor = 1.2f;                       // seconds the effect and the popup last

    static void describe(croc::TypeBuilder<BiteCue>& t);

    void onEnabled() override;
    void settle();
};

}  // namespace croc::game
