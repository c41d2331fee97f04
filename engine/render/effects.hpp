#pragma once
// Effects the window draws: particle systems and trails. Headless they are
// their switches and nothing more.

#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

class ParticleSystem : public Component {
  public:
    static void describe(TypeBuilder<ParticleSystem>& t);

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    // Playing on an object active in the hierarchy.
    bool isPlaying() const { return playing_ && isActiveAndEnabled(); }

    // The emission switch: a playing system with emission off shows no new particles.
    void setEmission(bool on) { emission_ = on; }
    bool emissionEnabled() const { return emission_; }
    // Playing with emission on.
    bool isEmitting() const { return emission_ && isPlaying(); }

    bool playOnCreate() const { return playOnCreate_; }
    void setPlayOnCreate(bool on) { playOnCreate_ = on; }

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;

  private:
    bool emission_ = true;
    bool playOnCreate_ = true;
    bool playing_ = false;
    bool created_ = false;
};

class TrailRenderer : public Component {
  public:
    float time = 5;        // seconds a trail point lasts
    bool emitting = true;  // adds new points as the object moves

    static void describe(TypeBuilder<TrailRenderer>& t);
};

}  // namespace croc
