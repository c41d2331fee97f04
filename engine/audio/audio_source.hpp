#pragma once
// AudioSource: plays one clip on its object. A clip played once stops by
// itself after its length of unscaled time (sounds go on at any time scale);
// while the global audio's pause flag is set a playing source stays playing
// but does not advance. Disabling the source or deactivating its object stops it.
// A source heard over the master volume (ignoreMasterVolume) keeps its own volume
// when the master volume silences every other.

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class Audio;
template <class T>
class LiveList;

class AudioSource : public Component {
  public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;
    bool playOnCreate = false;  // plays when the source first becomes live
    float volume = 1;           // 0..1, under the global master volume
    // Heard at its own volume whatever the master volume is (a jingle over an
    // end screen that silences the level); the master pause still holds it.
    bool ignoreMasterVolume = false;

    static void describe(TypeBuilder<AudioSource>& t);

    // Starts the clip from its beginning. Refused (nothing plays) without a clip,
    // or while the source is disabled or its object is inactive.
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    double time() const { return time_; }     // seconds into the clip
    int playCount() const { return plays_; }  // how many times play() started the clip
    // The volume it is heard at under a master volume of `master`.
    float heardVolume(float master) const { return ignoreMasterVolume ? volume : volume * master; }

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    friend class Audio;
    friend class LiveList<AudioSource>;
    void advance(double dt);
    void join();

    bool playing_ = false;
    bool created_ = false;
    bool listed_ = false;
    double time_ = 0;
    int plays_ = 0;
};

}  // namespace croc
