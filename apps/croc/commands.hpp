#pragma once
// The subcommands of `croc`. Each returns the process's exit code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace croc::app {

struct RunOptions {
    std::string scenes = "scenes";
    std::string start;        // scene name or build index; the build's first scene when empty
    std::string script;       // empty: the built-in demo session
    std::string settings;     // settings file; the player's own when empty
    bool fresh = false;       // an empty store in memory
    std::uint64_t seed = 1;
    double dt = 1.0 / 60.0;
};
int runCommand(const RunOptions& options);

struct CheckOptions {
    std::string scenes = "scenes";
    std::vector<std::string> files;  // single scene files instead of a build
};
int checkCommand(const CheckOptions& options);

struct SettingsOptions {
    std::string file;  // the player's own when empty
    std::string action = "show";  // show | get | set | reset
    std::string key;
    std::optional<std::int32_t> value;
};
int settingsCommand(const SettingsOptions& options);

struct PlayOptions {
    std::string scenes = "scenes";
    std::string start;     // scene name or build index; the build's first scene when empty
    std::string settings;  // settings file; the player's own when empty
    bool fresh = false;    // an empty store in memory
    bool fullscreen = false;
    int width = 1280;  // the window, in pixels
    int height = 720;
    std::string script;         // run in the window first; its frames are drawn
    std::string screenshot;     // a PNG of the last frame, written before the window closes
    std::optional<int> frames;  // after the script, this many frames, then close (no free play)
    bool stats = false;         // print the frame rate at the end
};
// When the window cannot be had (not in this build, no display, no OpenGL 3.3)
// it says so and returns noWindowExitCode, so a caller can fall back to `croc run`.
int playCommand(const PlayOptions& options);
inline constexpr int noWindowExitCode = 3;
// Whether this build has the window.
bool playAvailable();

int main(int argc, char** argv);

}  // namespace croc::app
