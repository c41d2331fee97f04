#pragma once
// The subcommands of `croc`. Each returns the process's exit code.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace croc::app {

// What every run starts from, headless or in the window.
struct SessionOptions {
    std::string scenes = "scenes";
    std::string start;     // scene name or build index; the build's first scene when empty
    std::string script;    // a script to run; `croc run` plays the demo session without one
    std::string settings;  // settings file; the player's own when empty
    bool fresh = false;    // an empty store in memory
    std::optional<std::uint64_t>
        seed;                // of the random source; 1 unless given (free play in the window: random)
    double dt = 1.0 / 60.0;  // seconds of one frame
};

struct RunOptions : SessionOptions {
    bool listCommands = false;  // print the script vocabulary instead of running
};
int runCommand(const RunOptions& options);

struct CheckOptions {
    std::string scenes = "scenes";
    std::vector<std::string> files;  // single scene files instead of a build
};
int checkCommand(const CheckOptions& options);

struct SettingsOptions {
    std::string file;             // the player's own when empty
    std::string action = "show";  // show | get | set | reset
    std::string key;
    std::optional<std::int32_t> value;
};
int settingsCommand(const SettingsOptions& options);

struct PlayOptions : SessionOptions {
    bool fullscreen = false;
    int width = 1280;  // the window, in pixels
    int height = 720;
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
