#pragma once
// LegacyAnimation: a clip player without a state machine. It holds clips by
// name, each with its own playback speed (negative plays backwards, from the
// clip's end); play(name) starts one and stops the others. When the player
// becomes enabled on an active object it plays its default clip ("clip") if
// `playAutomatically` is set; disabling it freezes it. A clip played once
// stops at its end; the keys of the playing clip set the object's local pose.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.hpp"
#include "engine/core/list.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {

template <class T>
class LiveList;

class LegacyAnimation : public Component {
  public:
    bool playAutomatically = true;

    static void describe(TypeBuilder<LegacyAnimation>& t);

    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    // Plays the default clip; false when there is none.
    bool play();
    // Plays the clip of that name from its start (its end when its speed is negative) and
    // stops the others; false, with an engine log line, when there is no such clip.
    bool play(std::string_view name);
    void stop();
    bool isPlaying() const;
    bool isPlaying(std::string_view name) const;

    // Throw MissingReference for a clip the player does not hold.
    void setSpeed(std::string_view name, float speed);
    float speed(std::string_view name) const;
    float time(std::string_view name) const;
    void setTime(std::string_view name, float time);

    // One step of `dt` seconds of game time; the animation system calls it.
    void advance(float dt);

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;
    void attached() override;

  private:
    friend class LiveList<LegacyAnimation>;

    struct ClipState {
        std::shared_ptr<AnimationClip> clip;
        float speed = 1;
        float time = 0;
        bool playing = false;
    };
    ClipState* find(std::string_view name);
    const ClipState* find(std::string_view name) const;
    ClipState& need(std::string_view name);
    const ClipState& need(std::string_view name) const;
    void start(ClipState& state);

    std::shared_ptr<AnimationClip> clip_;
    List<std::shared_ptr<AnimationClip>> clips_;
    std::vector<ClipState> states_;  // `clips` and the default clip, each once
    bool listed_ = false;
};

}  // namespace croc
