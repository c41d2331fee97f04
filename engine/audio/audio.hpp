#pragma once
// The audio module: AudioClip assets (section "clips"), AudioSource
// components and the global audio, world.system<Audio>(): a master volume
// (0..1) and a master pause flag. The pause freezes every source where it is;
// nothing the time scale does reaches sound.
//
// Script expectations: `expect volume N [TOL]`, `expect paused true|false`,
// `expect playing OBJ true|false` (the first audio source on OBJ).

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/live_list.hpp"
#include "engine/scene/system.hpp"

namespace croc {

class TypeRegistry;
class World;

class Audio : public System {
  public:
    explicit Audio(World& world) : world_(world) {}

    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume);  // clamped to 0..1
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    // Sources join when they start playing; the list drops them once they stop or are not live.
    void add(AudioSource& source) { sources_.add(source); }

    void frame(double scaledDt) override;

  private:
    World& world_;
    float masterVolume_ = 1;
    bool paused_ = false;
    LiveList<AudioSource> sources_;
};

// Both are safe to call twice.
void registerAudioTypes(TypeRegistry& registry);
void installAudio(World& world);

}  // namespace croc
