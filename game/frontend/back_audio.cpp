/*
 * Polls the sound setting every frame, so a change made elsewhere takes effect without any call to
 * this behaviour.
 */
#include "game/frontend/back_audio.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void BackAudio::describe(croc::TypeBuilder<BackAudio>& t) {
    CROC_FIELDS(t, au, au2);
}

void BackAudio::onStarted() {
    au = object().getComponent<croc::AudioSource>();
    au2 = object().getComponent<croc::AudioSource>();
}

void BackAudio::onFrame() {
    int sound = settings().get(keys::SoundOnOff);
    if (sound == 0) {
        au->playOnCreate = true;
        // Starting only when nothing plays keeps the track running; an unguarded play here would
        // be issued again every frame.
        if (!au->isPlaying()) au->play();
        if (!au->isPlaying()) au2->play();
    } else if (sound == 1) {
        au->playOnCreate = false;
        au->stop();
        au2->stop();
    }
}

}  // namespace croc::game
