/*
 * Plays clips on one object by stepping a time per clip and writing the sampled pose to the
 * object's transform. Attaching builds the clip states that the name lookups search. Starting a
 * clip makes its state the one playing and adds the player to the AnimationSystem, which drives it
 * through advance. Stopping clears just the playing flags, so times and speeds stay readable.
 */
#include "engine/anim/legacy_animation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/anim/anim.hpp"
#include "engine/core/errors.hpp"
#include "engine/scene/world.hpp"

namespace croc {

void LegacyAnimation::describe(TypeBuilder<LegacyAnimation>& t) {
    t.field("clip", &LegacyAnimation::clip_)
        .field("clips", &LegacyAnimation::clips_)
        .field("playAutomatically", &LegacyAnimation::playAutomatically);
}

void LegacyAnimation::attached() {
    // Rebuilding drops earlier speeds and times. The first clip of a name wins: a default clip
    // named like one in the list gets no state of its own, and play() then runs the listed one.
    states_.clear();
    auto addState = [&](const std::shared_ptr<AnimationClip>& c) {
        if (c && find(c->name) == nullptr) states_.push_back({c});
    };
    for (const auto& c : clips_)
        addState(c);
    addState(clip_);
}

LegacyAnimation::ClipState* LegacyAnimation::find(std::string_view name) {
    for (auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const LegacyAnimation::ClipState* LegacyAnimation::find(std::string_view name) const {
    for (const auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

LegacyAnimation::ClipState& LegacyAnimation::need(std::string_view name) {
    // The cast is sound because this overload runs on a non-const player, whose states are not
    // const either.
    return const_cast<ClipState&>(std::as_const(*this).need(name));
}

const LegacyAnimation::ClipState& LegacyAnimation::need(std::string_view name) const {
    if (const ClipState* s = find(name)) return *s;
    throw MissingReference(fmt::format("LegacyAnimation on '{}' has no clip '{}'", object().path(), name),
                           this);
}

void LegacyAnimation::start(ClipState& state) {
    for (auto& s : states_)
        s.playing = false;
    state.playing = true;
    // Started at 0, a backwards clip that does not loop would finish on its first step.
    state.time = state.speed < 0 ? state.clip->length : 0;
    if (AnimationSystem* system = world().system<AnimationSystem>()) system->add(*this);
}

bool LegacyAnimation::play() {
    return clip_ ? play(clip_->name) : false;
}

bool LegacyAnimation::play(std::string_view name) {
    ClipState* s = find(name);
    if (s == nullptr) {
        world().log().engine(
            fmt::format("LegacyAnimation on '{}': no clip '{}' to play", object().path(), name));
        return false;
    }
    start(*s);
    return true;
}

void LegacyAnimation::stop() {
    for (auto& s : states_)
        s.playing = false;
}

bool LegacyAnimation::isPlaying() const {
    for (const auto& s : states_)
        if (s.playing) return true;
    return false;
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
    const ClipState* s = find(name);
    return s != nullptr && s->playing;
}

void LegacyAnimation::setSpeed(std::string_view name, float speed) {
    need(name).speed = speed;
}
float LegacyAnimation::speed(std::string_view name) const {
    return need(name).speed;
}
float LegacyAnimation::time(std::string_view name) const {
    return need(name).time;
}
void LegacyAnimation::setTime(std::string_view name, float time) {
    need(name).time = time;
}

void LegacyAnimation::liveChanged(bool live, bool) {
    // Times and playing flags stay as they are, so a clip halfway through resumes once the player
    // is live again, unless automatic play restarts the default clip.
    if (!live) return;
    if (AnimationSystem* system = world().system<AnimationSystem>()) system->add(*this);
    if (playAutomatically) play();
}

void LegacyAnimation::advance(float dt) {
    for (auto& s : states_) {
        if (!s.playing) continue;
        const float length = s.clip->length;
        s.time += dt * s.speed;
        if (s.clip->loop && length > 0) {
            // Wraps both ways: with length 2, 2.5 becomes 0.5 and -0.5 becomes 1.5. A looping clip
            // of length 0 goes to the branch below instead of dividing by zero.
            s.time = s.time - std::floor(s.time / length) * length;
        } else if ((s.speed > 0 && s.time >= length) || (s.speed < 0 && s.time <= 0)) {
            s.time = std::clamp(s.time, 0.0f, length);
            s.playing = false;
        }
        // Also runs for a clip that stopped in this step, after the clamp, so an overshooting step
        // still leaves the object on the end pose.
        if (!s.clip->pose.empty()) s.clip->pose.apply(transform(), s.time);
    }
}

}  // namespace croc
