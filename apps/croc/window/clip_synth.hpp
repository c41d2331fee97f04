#pragma once
// Sounds for the audio clips a scene names. Clips are data (a name and a
// length), so the window makes each one's sound when it first meets it,
// choosing by keywords in the clip's name: a click, footsteps, a splash, a
// scream, a bite, a music loop ("music", "theme", "tune"...), a rising win
// jingle or a falling fail jingle ("win_jingle", "fail_jingle"), or a soft
// blip for anything else.

#include <string_view>
#include <vector>

namespace croc::app::window {

enum class SoundKind { Click, Footsteps, Splash, Scream, Bite, Music, WinJingle, FailJingle, Blip };

SoundKind soundKindFor(std::string_view clipName);
const char* soundKindName(SoundKind kind);
// How long a sound of this kind is when its clip gives no length.
double defaultLength(SoundKind kind);

// Mono samples in -1..1 at `sampleRate`, `seconds` long (at most maxSeconds; music at
// most one loop of its phrase, which a longer clip repeats).
std::vector<float> synthesize(SoundKind kind, double seconds, int sampleRate);
inline constexpr double maxSeconds = 20;

}  // namespace croc::app::window
