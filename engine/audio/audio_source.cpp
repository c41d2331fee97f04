#include "engine/audio/audio_source.hpp"

#include "engine/audio/audio.hpp"
#include "engine/scene/world.hpp"

namespace croc {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip)
        .field("loop", &AudioSource::loop)
        .field("playOnCreate", &AudioSource::playOnCreate)
        .field("volume", &AudioSource::volume)
        .field("ignoreMasterVolume", &AudioSource::ignoreMasterVolume);
}

// A behaviour earlier on the same object may play the source in its created
// event, before the engine has made this component live: what counts is that it
// is enabled on an active object.
void AudioSource::play() {
    if (!clip || !enabled() || !object().activeInHierarchy() || object().pendingDestroy()) return;
    playing_ = true;
    time_ = 0;
    ++plays_;
    join();
}

void AudioSource::stop() {
    playing_ = false;
    time_ = 0;
}

void AudioSource::liveChanged(bool live, bool) {
    if (!live) {
        stop();
        return;
    }
    if (playing_) join();  // played in its created event, before it was live
    if (!created_) {
        created_ = true;
        if (playOnCreate && !playing_) play();
    }
}

void AudioSource::join() {
    if (Audio* audio = world().system<Audio>()) audio->add(*this);
}

void AudioSource::advance(double dt) {
    if (!playing_) return;
    time_ += dt;
    if (!clip) {
        stop();
        return;
    }
    if (time_ < clip->length) return;
    if (loop && clip->length > 0) {
        while (time_ >= clip->length)
            time_ -= clip->length;
    } else {
        stop();
    }
}

}  // namespace croc
