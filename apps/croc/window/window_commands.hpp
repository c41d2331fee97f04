#pragma once
// Script commands for runs in the window (`croc play --script`). Mouse and
// keyboard commands put window-system events in the window's queue, so they
// reach the game by the same path as a player's hands, at the next frame.
//
//   frames N | wait S            as headless, but every frame is drawn and shown
//   mouse down|move|up X Y       the left button at X Y (window pixels, y up, as touches)
//   mouse click X Y              down and up at X Y
//   mouse drag X1 Y1 X2 Y2 [N]   down at the first point, N frames (10) of moves to the
//                                second, up there, one more frame
//   keyboard down|up|tap NAME    a key by its window-system name ("W", "Left Shift", "Escape", "F5")
//   screenshot FILE              save what the window shows now as a PNG
//
// Without a session (a headless run, or the vocabulary's list) only mouse,
// keyboard and screenshot are added, as refusals that name where they work.

namespace croc {
class ScriptRunner;
}

namespace croc::app::window {

class PlaySession;

void addWindowCommands(ScriptRunner& runner, PlaySession* session);

}  // namespace croc::app::window
