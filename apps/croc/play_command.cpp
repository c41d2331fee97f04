/*
 * Decides at compile time, through CROC_WINDOW, whether `croc play` opens the window or prints a
 * hint and returns noWindowExitCode. Both functions test the same macro, so playAvailable agrees
 * with what playCommand does.
 */
#include <cstdio>

#include "apps/croc/commands.hpp"

#ifdef CROC_WINDOW
#include "apps/croc/window/play_session.hpp"
#endif

namespace croc::app {

bool playAvailable() {
#ifdef CROC_WINDOW
    return true;
#else
    return false;
#endif
}

int playCommand(const PlayOptions& options) {
#ifdef CROC_WINDOW
    return window::play(options);
#else
    (void)options;
    std::fputs(
        "croc play: the window is not available in this build (SDL2, OpenGL or Dear ImGui were missing;"
        " tools/deps.sh --window installs them); `croc run` plays headless\n",
        stderr);
    return noWindowExitCode;
#endif
}

}  // namespace croc::app
