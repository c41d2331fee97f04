#pragma once
// Every settings key the game uses. A key never written reads 0. The game
// never removes a key and reads every key with the default 0.

#include <array>
#include <string_view>

namespace croc::game::keys {

// 0 sound on, 1 off; other values change nothing
inline constexpr std::string_view SoundOnOff = "SoundOnOff";
inline constexpr std::string_view env = "env";    // chosen hunt environment: 1 or 2, 0 before a choice
inline constexpr std::string_view Croc = "Croc";  // chosen crocodile, always written 0
// level of hunt environment 1 and the other modes
inline constexpr std::string_view LevelNumber = "LevelNumber";
inline constexpr std::string_view LevelNumber1 = "LevelNumber1";  // level of hunt environment 2
inline constexpr std::string_view lockNumb = "lockNumb";    // highest open level of environment 1 (and races)
inline constexpr std::string_view lockNumb1 = "lockNumb1";  // highest open level of environment 2
inline constexpr std::string_view killing = "killing";      // kill target of the hunt level being played
inline constexpr std::string_view score = "score";
inline constexpr std::string_view score1 = "score1";  // skins 1 to 4: 1 owned, anything else not
inline constexpr std::string_view score2 = "score2";
inline constexpr std::string_view score3 = "score3";
inline constexpr std::string_view score4 = "score4";
inline constexpr std::string_view color = "color";  // skin on show in the colour shop, 0 to 4
inline constexpr std::string_view DestroyBackground = "DestroyBackground";
inline constexpr std::string_view winning = "winning";  // outcome of the last race
// outcome picture of an end screen; never written
inline constexpr std::string_view winorretry = "winorretry";
inline constexpr std::string_view TrackNumber = "TrackNumber";
inline constexpr std::string_view BusNumber = "BusNumber";      // never written
inline constexpr std::string_view PlayerPos = "PlayerPos";      // never written
inline constexpr std::string_view steerbutton = "steerbutton";  // 0 buttons, 1 tilt
// Our own: the hunt's LevelNumber while a machine mode plays on that key (huntLevelKept 1)
inline constexpr std::string_view keptHuntLevel = "keptHuntLevel";
inline constexpr std::string_view huntLevelKept = "huntLevelKept";

// Skin ownership keys by skin number 1 to 4.
inline constexpr std::array<std::string_view, 4> skinKeys = {score1, score2, score3, score4};

// Star counts of the last recorded win, fixed names by level 1 to 10: environment 1
// is `L<n>Star`, environment 2 the level number followed by 1, `L<n>1Star`.
inline constexpr std::array<std::string_view, 10> starKeys = {
    "L1Star", "L2Star", "L3Star", "L4Star", "L5Star", "L6Star", "L7Star", "L8Star", "L9Star", "L10Star"};
inline constexpr std::array<std::string_view, 10> starKeys1 = {"L11Star", "L21Star", "L31Star", "L41Star",
                                                               "L51Star", "L61Star", "L71Star", "L81Star",
                                                               "L91Star", "L101Star"};

// The star key of a level 1 to 10 of environment 1 or 2; empty for anything else.
constexpr std::string_view starKey(int environment, int level) {
    if (level < 1 || level > 10) return {};
    if (environment == 1) return starKeys[static_cast<std::size_t>(level - 1)];
    if (environment == 2) return starKeys1[static_cast<std::size_t>(level - 1)];
    return {};
}

}  // namespace croc::game::keys
