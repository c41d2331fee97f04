#pragma once
// The twelve race levels: four modes on each of three tracks, and what the
// menu panel shows for each. The race scene reads the same table, so the lap
// count and the time the panel shows are the ones the race plays.

#include <array>
#include <string>
#include <string_view>

namespace croc::game::racing {

enum class RaceMode { Classic, Knockout, TimeTrial, OneVersusOne };

struct RaceLevel {
    int track;  // 1 to 3
    RaceMode mode;
};

inline constexpr int raceLevelCount = 12;
inline constexpr int classicLaps = 1;                // laps of classic and one-versus-one races
inline constexpr int knockouts = 5;                  // rivals a knockout race puts out
inline constexpr int timeTrialSeconds = 90;          // shown as "01:30"
inline constexpr std::string_view racerCount = "6";  // shown on every level, one versus one included

inline constexpr std::array<RaceLevel, raceLevelCount> raceLevels = {{
    {1, RaceMode::Classic},
    {2, RaceMode::Classic},
    {3, RaceMode::Classic},
    {1, RaceMode::Knockout},
    {2, RaceMode::Knockout},
    {3, RaceMode::Knockout},
    {1, RaceMode::TimeTrial},
    {2, RaceMode::TimeTrial},
    {3, RaceMode::TimeTrial},
    {1, RaceMode::OneVersusOne},
    {2, RaceMode::OneVersusOne},
    {3, RaceMode::OneVersusOne},
}};

// The level 1 to 12, or nullptr for any other value of LevelNumber.
constexpr const RaceLevel* raceLevel(int level) {
    if (level < 1 || level > raceLevelCount) return nullptr;
    return &raceLevels[static_cast<std::size_t>(level - 1)];
}

// The goal count the panel shows for a mode: laps, knockouts or the time as mm:ss.
std::string goalText(RaceMode mode);

// The mode descriptions, exactly as the panel shows them.
std::string_view descriptionOf(RaceMode mode);

}  // namespace croc::game::racing
