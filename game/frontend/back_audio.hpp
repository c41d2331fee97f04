#pragma once
// BackAudio: the menu's background music, playing while `SoundOnOff` is 0
// and stopped while it is 1; any other value leaves the music as it is. Both
// fields are filled with the audio source of its own object when it starts.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
}

namespace croc::game {

class BackAudio : public croc::Behaviour {
  public:
    croc::Handle<croc::AudioSource> au;
    croc::Handle<croc::AudioSource> au2;

    static void describe(croc::TypeBuilder<BackAudio>& t);

    void onStarted() override;
    void onFrame() override;
};

}  // namespace croc::game
