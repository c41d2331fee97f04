/*
 * Copies volume to the slider once, then slider to volume on each change.
 */
#include "game/frontend/music_volume.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/ui/slider.hpp"

namespace croc::game {

void MusicVolume::describe(croc::TypeBuilder<MusicVolume>& t) {
    CROC_FIELDS(t, slider, music);
    CROC_OPS(t, changed);
}

void MusicVolume::onStarted() {
    slider->setValue(music->volume);
}

// The normalized position keeps the volume within 0 to 1 whatever range the slider has.
void MusicVolume::changed() {
    music->volume = slider->normalizedValue();
}

}  // namespace croc::game
