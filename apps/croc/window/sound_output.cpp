/*
 * Turns the playing state of audio sources into voices that SDL's audio thread mixes. update()
 * runs once per pass over the sources: it matches each source to a track, starts or stops voices
 * as play counts and playing flags change, and refreshes gains. mix() then reads those voices from
 * the callback and moves their positions on. The voices, the master volume and the pause flag are
 * shared by both threads, so the device lock must be held wherever they are touched outside the
 * callback.
 */
#include "apps/croc/window/sound_output.hpp"

#include <algorithm>
#include <cmath>

#include "apps/croc/window/clip_synth.hpp"
#include "engine/audio/audio.hpp"

namespace croc::app::window {

namespace {

// Holds the audio thread off the voices while in scope (nothing to hold without a device).
class DeviceLock {
  public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_ != 0) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_ != 0) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

}  // namespace

SoundOutput::SoundOutput() {
    // On failure device_ stays 0, which makes the locks do nothing and lets the destructor skip
    // the matching quit.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem_ = SDL_GetError();
        return;
    }
    SDL_AudioSpec want{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &SoundOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no allowed changes, SDL converts for the hardware itself, so mix() can count on mono
    // floats at rate_.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        problem_ = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL opens a device paused; the callback runs only from here on.
    SDL_PauseAudioDevice(device_, 0);
}

SoundOutput::~SoundOutput() {
    if (device_ != 0) {
        // Closing comes first because it ends the callbacks, which use this object's voices.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundOutput::callback(void* self, Uint8* stream, int bytes) {
    static_cast<SoundOutput*>(self)->mix(reinterpret_cast<float*>(stream),  // NOLINT: SDL hands raw bytes
                                         bytes / static_cast<int>(sizeof(float)));
}

// Takes no lock of its own: SDL already holds the device lock while it runs the callback.
void SoundOutput::mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    // The buffer is silent by now and no position has moved, so sound resumes exactly where it
    // paused.
    if (paused_) return;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        const std::vector<float>& s = *v.samples;
        const float gain = v.gain;
        for (int i = 0; i < frames; ++i) {
            // Checked before each read, so a loop can wrap several times within one buffer. An
            // empty sound ends even when looping, as it has no sample 0 to return to.
            if (v.position >= s.size()) {
                if (!v.loop || s.empty()) {
                    v.active = false;
                    break;
                }
                v.position = 0;
            }
            out[i] += s[v.position++] * gain;
        }
    }
    for (int i = 0; i < frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

int SoundOutput::activeVoices() const {
    DeviceLock lock(device_);
    return static_cast<int>(
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.active; }));
}

const std::vector<float>& SoundOutput::soundFor(const AudioClip& clip) {
    std::string key = clip.name + "@" + std::to_string(clip.length);
    // The bank holds pointers so that a rehash leaves each sample vector where it is; voices keep
    // raw pointers to them.
    auto& slot = bank_[key];
    if (!slot)
        slot = std::make_unique<std::vector<float>>(synthesize(soundKindFor(clip.name), clip.length, rate_));
    return *slot;
}

void SoundOutput::start(Track& track, const AudioSource& source) {
    stop(track);
    const std::vector<float>& sound = soundFor(*source.clip);
    int index = -1;
    for (int i = 0; i < voiceCount && index < 0; ++i)
        if (!voices_[static_cast<std::size_t>(i)].active) index = i;
    if (index < 0) {  // every voice is busy: the oldest taken goes
        index = nextSteal_;
        nextSteal_ = (nextSteal_ + 1) % voiceCount;
    }
    Voice& v = voices_[static_cast<std::size_t>(index)];
    v.samples = &sound;
    // At 48000 Hz, a source 1.5 s in gives offset 72000; in a sound of 48000 samples it starts at
    // 24000.
    const auto offset = static_cast<std::size_t>(std::max(0.0, source.time()) * rate_);
    v.position = sound.empty() ? 0 : offset % sound.size();
    v.gain = source.heardVolume(master_);
    // A clip longer than its sound (music) repeats the sound while the source plays.
    v.loop = source.loop || source.clip->length > static_cast<double>(sound.size()) / rate_ + 0.01;
    v.active = true;
    v.owner = track.id;
    track.voice = index;
}

void SoundOutput::stop(Track& track) {
    if (track.voice >= 0) {
        Voice& v = voices_[static_cast<std::size_t>(track.voice)];
        // The voice may have been given to another track since, and that one must keep sounding.
        if (v.owner == track.id) v.active = false;
    }
    track.voice = -1;
}

void SoundOutput::update(const std::vector<AudioSource*>& sources, const Audio* audio) {
    DeviceLock lock(device_);
    master_ = audio != nullptr ? audio->masterVolume() : 1.0f;
    paused_ = audio != nullptr && audio->paused();
    for (Track& t : tracks_)
        t.seen = false;
    for (AudioSource* source : sources) {
        auto it = std::find_if(tracks_.begin(), tracks_.end(),
                               [&](const Track& t) { return t.source.get() == source; });
        if (it == tracks_.end()) {
            Track fresh;
            fresh.source = source;
            // One less than the real count for a source already playing, so the comparison below
            // sees a new play and starts it.
            fresh.plays = source->isPlaying() ? source->playCount() - 1 : source->playCount();
            fresh.id = nextTrackId_++;
            tracks_.push_back(fresh);
            it = tracks_.end() - 1;
            if (source->clip) soundFor(*source->clip);  // made now, not at the first play
        }
        Track& t = *it;
        t.seen = true;
        if (source->isPlaying() && source->clip) {
            if (t.plays != source->playCount()) start(t, *source);
            if (t.voice >= 0 && voices_[static_cast<std::size_t>(t.voice)].owner == t.id)
                voices_[static_cast<std::size_t>(t.voice)].gain = source->heardVolume(master_);
        } else {
            stop(t);
        }
        t.plays = source->playCount();
    }
    // Voices are released before the tracks go, since only the track knows its voice's index.
    for (Track& t : tracks_)
        if (!t.seen) stop(t);
    std::erase_if(tracks_, [](const Track& t) { return !t.seen; });
}

}  // namespace croc::app::window
