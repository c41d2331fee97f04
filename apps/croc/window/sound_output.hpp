#pragma once
// SoundOutput: the audio sources heard through SDL's audio. After each frame
// update() looks at every live source: a source that started (its play count
// moved) gets a voice from the start of its clip's sound, a source that
// stopped loses its voice, and every voice plays at the source's volume under
// the global master volume (or over it, for a source that ignores it); the
// global pause flag holds every voice where it is. Clips are synthesised (clip_synth.hpp) when a source first
// shows up. The mixer runs on SDL's audio thread; update() hands it its changes under the device lock.

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/handle.hpp"

namespace croc {
class Audio;
class AudioSource;
struct AudioClip;
}  // namespace croc

namespace croc::app::window {

class SoundOutput {
  public:
    static constexpr int voiceCount = 32;

    SoundOutput();  // opens the default output; without one it stays silent
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    bool available() const { return device_ != 0; }
    const std::string& problem() const { return problem_; }

    void update(const std::vector<AudioSource*>& sources, const Audio* audio);

    // What is sounding now, for tests: voices in use.
    int activeVoices() const;
    // Fills `frames` mono samples as the device would get them (for tests, and the callback).
    void mix(float* out, int frames);

  private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        std::size_t position = 0;
        float gain = 1;  // the source's heard volume, master volume included
        bool loop = false;
        bool active = false;
        std::uint32_t owner = 0;  // the track that started it
    };
    struct Track {
        Handle<AudioSource> source;
        int plays = 0;
        int voice = -1;
        std::uint32_t id = 0;
        bool seen = false;
    };

    static void callback(void* self, Uint8* stream, int bytes);
    const std::vector<float>& soundFor(const AudioClip& clip);
    void start(Track& track, const AudioSource& source);
    void stop(Track& track);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::string problem_;
    std::array<Voice, voiceCount> voices_{};
    int nextSteal_ = 0;
    float master_ = 1;
    bool paused_ = false;
    std::vector<Track> tracks_;
    std::uint32_t nextTrackId_ = 1;
    std::unordered_map<std::string, std::unique_ptr<std::vector<float>>> bank_;  // by clip name and length
};

}  // namespace croc::app::window
