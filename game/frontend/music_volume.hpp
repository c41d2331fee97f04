#pragma once
// MusicVolume: the settings panel's music slider. When it starts it shows the
// music's volume on the slider; each move of the slider (`changed`, bound to
// the slider's onValueChanged) sets the music's volume, 0 to 1. The volume
// lasts for the visit of the menu: no settings key holds it.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class Slider;
}  // namespace croc

namespace croc::game {

class MusicVolume : public croc::Behaviour {
  public:
    croc::Handle<croc::Slider> slider;
    croc::Handle<croc::AudioSource> music;

    static void describe(croc::TypeBuilder<MusicVolume>& t);

    void onStarted() override;
    void changed();
};

}  // namespace croc::game
