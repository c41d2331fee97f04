/*
 * Turns a race mode into the strings the menu panel shows. Both functions switch without a default
 * and leave the shared or last case to the return after the switch, which also answers for a value
 * outside the enum.
 */
#include "game/racing/race_levels.hpp"

#include <fmt/format.h>

namespace croc::game::racing {

// The number comes from the constants the race itself uses, so changing one of them changes the
// panel as well.
std::string goalText(RaceMode mode) {
    switch (mode) {
        case RaceMode::Knockout:
            return std::to_string(knockouts);
        case RaceMode::TimeTrial:
            // Whole division gives the minutes and the remainder the seconds, each padded to two
            // digits: 90 / 60 is 1 and 90 % 60 is 30.
            return fmt::format("{:02}:{:02}", timeTrialSeconds / 60, timeTrialSeconds % 60);
        case RaceMode::Classic:
        case RaceMode::OneVersusOne:
            // Both modes are won by laps, so they share the lap count below.
            break;
    }
    return std::to_string(classicLaps);
}

// The views point at string literals, which live as long as the program, so a caller may keep
// them.
std::string_view descriptionOf(RaceMode mode) {
    switch (mode) {
        case RaceMode::Classic:
            return "Classic is the usual race mode, where the player races against a number of other racers "
                   "try to cross the finish line first and the number of racers are always 6.";
        case RaceMode::Knockout:
            return "In Elimination mode, the player faces off against other racer. The targets are other "
                   "cars "
                   "that are traveling the track. The event ends when the Player runs out or the maximum "
                   "number of Checkpoints has been achieved.";
        case RaceMode::TimeTrial:
            return "In Time Trail mode, Track is on for 100 Seconds, where the player races against a number "
                   "of other racers. Try to cross the finish line first.";
        case RaceMode::OneVersusOne:
            break;
    }
    return "One Versus One is exactly the same as Classic, except that the player faces off against just "
           "one racer using a different car. Try to cross the finish line first.";
}

}  // namespace croc::game::racing
