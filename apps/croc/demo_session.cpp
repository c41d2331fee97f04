#include "apps/croc/demo_session.hpp"

namespace croc::app {

// Played on the shipped scenes from whatever the settings store holds: every
// key the walk depends on is written by the buttons it presses (the
// environment, the level), level 1 is always open, and a first kill with the
// hunger meter still full always earns three stars.
std::string demoSession() {
    return R"(# The demo: the splash, the main menu, the village, the crocodile and its
# level 1, the tutorial dismissed, the first prey bitten for a win, the
# completed screen once its loading curtain has lifted, and the level panel
# it leads back to.
wait 3.1
expect scene menu
frames 1
click Ui/Start/Play
click Ui/PlayScreen/Hunt
click Ui/Environment/Env1
click Ui/Crocodile/Select
click Ui/Level/ENV1/L1
sdk finish
wait 2.1
expect scene gamplay
wait 1.1
click Ui/Instructions/Env1Level1/Dismiss
wait 4.2
place Levels/Env1Level1/Prey/Chicken1 0 0 -22
place Croc 1.5 0 -22
frames 2
place Croc Levels/Env1Level1/Prey/Chicken1
frames 2
wait 3.1
expect field thirdpe.win true
expect field script_handler.StarNumber 3
wait 5.1
expect layer Ui/End on
expect active Ui/End/Complete true
sdk finish
wait 1.1
click Ui/End/Levels
frames 2
expect scene mainmenu
expect layer Ui/Level on
expect clickable Ui/Level/ENV1/L2 true
# The progress stored: the village chosen, level 1 won with three stars, level 2 next.
expect key env 1
expect key L1Star 3
expect key LevelNumber 2
)";
}

}  // namespace croc::app
