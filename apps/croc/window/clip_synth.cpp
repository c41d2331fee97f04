// The synthesised sounds: each is a few oscillators and shaped noise, enough
// to tell a button from a footstep from a splash. Noise comes from a fixed
// linear congruential generator, so a sound is the same on every run.
#include "apps/croc/window/clip_synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace croc::app::window {

namespace {

constexpr float twoPi = 2 * std::numbers::pi_v<float>;

class Noise {
  public:
    float next() {
        // The arithmetic wraps modulo 2^32, which is well defined for unsigned integers.
        state_ = state_ * 1664525u + 1013904223u;
        // Dropping the low 8 bits, the least random ones of such a generator, leaves 24, which a
        // float holds exactly. Dividing by 2^23 gives 0 up to just under 2, and subtracting 1
        // shifts that to -1 up to just under 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

  private:
    // Each sound makes its own Noise, so each starts from this seed and does not depend on what
    // was synthesised before it.
    std::uint32_t state_ = 22222u;
};

// Matches substrings and respects case, so the caller must lower the name first.
bool hasAny(const std::string& name, std::initializer_list<const char*> words) {
    return std::any_of(words.begin(), words.end(),
                       [&](const char* w) { return name.find(w) != std::string::npos; });
}

float envelope(float t, float attack, float decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

void click(std::vector<float>& out, int rate) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        out[i] = 0.5f * std::sin(twoPi * 1800 * t) * envelope(t, 0.001f, 0.012f);
    }
}

// Two layers restart at every step: low-passed noise for the thud and a short 70 Hz tone for the
// body.
void footsteps(std::vector<float>& out, int rate) {
    Noise noise;
    float low = 0;
    const float stepEvery = 0.42f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // Time since the latest step began. At t = 0.5 s this is 0.08 s, so the second step is
        // already fading.
        float s = std::fmod(t, stepEvery);
        low += (noise.next() - low) * 0.06f;  // a thud is noise with the highs taken off
        out[i] = 1.6f * low * envelope(s, 0.004f, 0.05f) +
                 0.25f * std::sin(twoPi * 70 * s) * envelope(s, 0.002f, 0.04f);
    }
}

void splash(std::vector<float>& out, int rate) {
    Noise noise;
    float band = 0;
    const float length = static_cast<float>(out.size()) / static_cast<float>(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // The smoothing factor slides from 0.5 at the start to 0.1 at the end, so the splash grows
        // duller as it dies away.
        band += (noise.next() - band) * (0.5f - 0.4f * t / length);
        out[i] = 0.6f * band * envelope(t, 0.01f, 0.25f);
    }
}

void scream(std::vector<float>& out, int rate) {
    float phase = 0;
    const float length = static_cast<float>(out.size()) / static_cast<float>(rate);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // The pitch falls from 880 Hz to 500 Hz over the clip, with a wobble of 30 Hz either way
        // seven times a second.
        float pitch = 880 - 380 * t / length + 30 * std::sin(twoPi * 7 * t);
        // Phase is summed in cycles, sample by sample. Multiplying the changing pitch by t instead
        // would bend the pitch further than intended, because the change itself would be scaled by
        // t.
        phase += pitch / static_cast<float>(rate);
        float saw = 2 * (phase - std::floor(phase)) - 1;
        // Fades in over 30 ms and out over the last 150 ms, so the sawtooth neither starts nor
        // stops with a click.
        float fade = std::min(1.0f, t / 0.03f) * std::min(1.0f, (length - t) / 0.15f);
        out[i] = 0.25f * saw * fade;
    }
}

void bite(std::vector<float>& out, int rate) {
    Noise noise;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // Restarts the burst every 90 ms, which gives the default 0.35 s four crunches, each
        // weaker than the last through the slow decay over t.
        float s = std::fmod(t, 0.09f);
        out[i] = 0.5f * noise.next() * envelope(s, 0.002f, 0.02f) * std::exp(-t * 4);
    }
}

// An eight-bar loop: a bass on the beat and an arpeggio above it.
void music(std::vector<float>& out, int rate) {
    const float roots[4] = {110.0f, 87.31f, 130.81f, 98.0f};  // A, F, C, G
    // Frequency ratios above the root: unison, major third, fifth and octave.
    const float arpeggio[4] = {1.0f, 1.25f, 1.5f, 2.0f};
    const float beat = 0.25f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // Each root holds for eight beats of 0.25 s, so the four of them take 8 s, the default
        // length of Music; a change to the beat must be matched there.
        int bar = static_cast<int>(t / (beat * 8)) % 4;
        int step = static_cast<int>(t / beat);
        float s = std::fmod(t, beat);
        float root = roots[bar];
        float bass = std::sin(twoPi * root * t) * envelope(std::fmod(t, beat * 2), 0.01f, 0.3f);
        // The lead plays an octave above the root, one note a beat. At t = 2.3 s the bar is 1 and
        // the step 9, so the ratio is 1.25 and the note is 87.31 * 2 * 1.25, about 218 Hz.
        float lead = std::sin(twoPi * root * 2 * arpeggio[step % 4] * t) * envelope(s, 0.005f, 0.12f);
        out[i] = 0.22f * bass + 0.12f * lead;
    }
}

// A jingle: notes one after another, each a bright tone (a fundamental and two
// overtones) that rings on under the next; the last note holds to the end.
void jingle(std::vector<float>& out, int rate, std::initializer_list<float> notes, float noteLength) {
    const float length = static_cast<float>(out.size()) / static_cast<float>(rate);
    const auto count = static_cast<int>(notes.size());
    int n = 0;
    for (const float pitch : notes) {
        const float begin = static_cast<float>(n) * noteLength;
        // Earlier notes fade within a fraction of their slot, while the last one is stretched over
        // what remains. For the win jingle at 1.2 s the last note begins at 0.39 s and decays over
        // 0.405 s. The floor of 0.1 keeps the decay positive when the clip ends before that note
        // begins.
        const float decay = n == count - 1 ? std::max(0.1f, (length - begin) / 2) : noteLength * 0.6f;
        const auto first = static_cast<std::size_t>(begin * static_cast<float>(rate));
        // Each note runs to the end of the buffer, not to the end of its slot, which lets it ring
        // under the next. A note that would begin past the end adds nothing.
        for (std::size_t i = first; i < out.size(); ++i) {
            const float t = static_cast<float>(i - first) / static_cast<float>(rate);
            const float tone = std::sin(twoPi * pitch * t) + 0.25f * std::sin(twoPi * 2 * pitch * t) +
                               0.1f * std::sin(twoPi * 3 * pitch * t);
            // Notes are added together, so the buffer must hold zeros on entry; synthesize
            // provides that.
            out[i] += 0.22f * tone * envelope(t, 0.006f, decay);
        }
        ++n;
    }
    // No click at the end: the last 30 ms fade out.
    const auto fade = std::min(out.size(), static_cast<std::size_t>(0.03f * static_cast<float>(rate)));
    // Counts back from the last sample, which is multiplied by 0, and rises towards 1 at the start
    // of the fade.
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

// Up a major arpeggio to the octave: C, E, G, C.
void winJingle(std::vector<float>& out, int rate) {
    jingle(out, rate, {523.25f, 659.25f, 783.99f, 1046.5f}, 0.13f);
}

// Down, slower, to a low held note: G, F sharp, F, E.
void failJingle(std::vector<float>& out, int rate) {
    jingle(out, rate, {392.0f, 369.99f, 349.23f, 329.63f}, 0.26f);
}

void blip(std::vector<float>& out, int rate) {
    for (std::size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        // The factor 660 + 440t is multiplied by t again, so the pitch heard rises at twice that
        // rate: from 660 Hz to 880 Hz over the default 0.25 s.
        out[i] = 0.3f * std::sin(twoPi * (660 + 440 * t) * t) * envelope(t, 0.005f, 0.08f);
    }
}

}  // namespace

// Picks a kind from words inside the clip's name. The first matching group wins, so the order of
// the tests is part of the result, and a name that matches none becomes a Blip.
SoundKind soundKindFor(std::string_view clipName) {
    std::string name(clipName);
    // Going through unsigned char matters: tolower is undefined for the negative values a plain
    // char may hold.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Before music: a "fail_tune" is a jingle. Not "win" alone: a winch is no jingle.
    if (hasAny(name, {"jingle", "fanfare", "victory", "gameover", "game_over"}))
        return hasAny(name, {"fail", "lose", "lost", "gameover", "game_over"}) ? SoundKind::FailJingle
                                                                               : SoundKind::WinJingle;
    if (hasAny(name,
               {"music", "theme", "song", "tune", "melody", "bgm", "background", "back_audio", "menu_loop"}))
        return SoundKind::Music;
    // Tested before the bite words because "death" contains "eat".
    if (hasAny(name, {"scream", "shout", "cry", "yell", "die", "death", "dead", "hurt", "human", "civil"}))
        return SoundKind::Scream;
    if (hasAny(name, {"splash", "water", "swim", "dive"})) return SoundKind::Splash;
    // Tested before the footstep words because "crunch" contains "run".
    if (hasAny(name, {"bite", "eat", "chomp", "crunch", "attack", "kill"})) return SoundKind::Bite;
    if (hasAny(name, {"step", "walk", "foot", "run"})) return SoundKind::Footsteps;
    if (hasAny(name, {"click", "button", "tap", "btn", "press"})) return SoundKind::Click;
    return SoundKind::Blip;
}

const char* soundKindName(SoundKind kind) {
    switch (kind) {
        case SoundKind::Click:
            return "click";
        case SoundKind::Footsteps:
            return "footsteps";
        case SoundKind::Splash:
            return "splash";
        case SoundKind::Scream:
            return "scream";
        case SoundKind::Bite:
            return "bite";
        case SoundKind::Music:
            return "music";
        case SoundKind::WinJingle:
            return "win jingle";
        case SoundKind::FailJingle:
            return "fail jingle";
        case SoundKind::Blip:
            return "blip";
    }
    // Reached only for a value outside the listed kinds; it gives the same answer as Blip.
    return "blip";
}

double defaultLength(SoundKind kind) {
    switch (kind) {
        case SoundKind::Click:
            return 0.08;
        case SoundKind::Footsteps:
            // Two steps of 0.42 s, so a repeated clip keeps the rhythm; it must change along with
            // stepEvery in footsteps.
            return 0.84;
        case SoundKind::Splash:
            return 0.9;
        case SoundKind::Scream:
            return 1.1;
        case SoundKind::Bite:
            return 0.35;
        case SoundKind::Music:
            return 8;
        case SoundKind::WinJingle:
            return 1.2;
        case SoundKind::FailJingle:
            return 1.6;
        case SoundKind::Blip:
            return 0.25;
    }
    return 0.25;
}

// Returns mono samples from -1 to 1 at the given rate, which must be positive. The length is
// settled first, then the kind's generator fills the buffer and the result is clamped.
std::vector<float> synthesize(SoundKind kind, double seconds, int sampleRate) {
    // Zero, negative or NaN seconds select the kind's default length, and the clamp applies to
    // either choice. A Blip with 0 seconds at 44100 Hz gets 0.25 s, which is 11025 samples.
    double length = std::clamp(seconds > 0 ? seconds : defaultLength(kind), 0.01, maxSeconds);
    // Music is one loop of its phrase; a longer clip repeats it.
    if (kind == SoundKind::Music) length = std::min(length, defaultLength(kind));
    std::vector<float> out(static_cast<std::size_t>(length * sampleRate), 0.0f);
    switch (kind) {
        case SoundKind::Click:
            click(out, sampleRate);
            break;
        case SoundKind::Footsteps:
            footsteps(out, sampleRate);
            break;
        case SoundKind::Splash:
            splash(out, sampleRate);
            break;
        case SoundKind::Scream:
            scream(out, sampleRate);
            break;
        case SoundKind::Bite:
            bite(out, sampleRate);
            break;
        case SoundKind::Music:
            music(out, sampleRate);
            break;
        case SoundKind::WinJingle:
            winJingle(out, sampleRate);
            break;
        case SoundKind::FailJingle:
            failJingle(out, sampleRate);
            break;
        case SoundKind::Blip:
            blip(out, sampleRate);
            break;
    }
    // Overlapping jingle notes and the filtered footstep noise are not bounded by their own gains,
    // so peaks are cut here to the range the samples may take.
    for (float& s : out)
        s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace croc::app::window
