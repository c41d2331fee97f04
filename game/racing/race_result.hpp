#pragma once
// How a race ends, whatever its rule: the player's place goes to `PlayerPos`,
// the result panel opens with the place read back from that key, and 3 s later
// the race menu "PlayScreen" loads.

#include <optional>
#include <string>

#include "engine/scene/handle.hpp"

namespace croc {
class Behaviour;
class SceneObject;
class Text;
}  // namespace croc

namespace croc::game::racing {

inline constexpr double resultDelay = 3;  // s from the result panel to the menu
inline constexpr const char* raceMenuScene = "PlayScreen";

// Writes `PlayerPos`, shows the panel and its line ("3  Position"), schedules
// `delayedOp` of `race` after resultDelay.
void showResult(croc::Behaviour& race, int position, const croc::Handle<croc::SceneObject>& panel,
                const croc::Handle<croc::Text>& line, const char* delayedOp);

// Loads the race menu, then writes `winning` = 1.
void leaveRace(croc::Behaviour& race);

// For `croc check`: the problem of a line behaviour whose object has no trigger
// volume for the cars to cross, or nullopt.
std::optional<std::string> missingLineVolume(const croc::Behaviour& line);

}  // namespace croc::game::racing
