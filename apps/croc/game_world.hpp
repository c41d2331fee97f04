#pragma once
// A World with everything the game needs: the engine's types and systems, the
// platform stand-ins and the game's behaviours; and the one start every run
// shares, headless or in the window.

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/world.hpp"

namespace croc::app {

struct SessionOptions;

// The engine's modules, then those `options` names, then the platform's.
WorldOptions withPlatform(WorldOptions options);
// withPlatform, then the game's behaviours and the demo's.
WorldOptions withGame(WorldOptions options);
std::unique_ptr<World> makeGameWorld(WorldOptions options);

struct Session {
    std::unique_ptr<World> world;
    std::string script;  // the --script file's text; empty without one
};

// Opens the build and the script, makes the World (settings store, seed, frame
// time; its log echoed to stdout, the settings file's problems first in it),
// calls `beforeFirstScene` and loads the first scene. On any failure it says
// why on stderr as "croc COMMAND: ..." and returns the exit code to end with
// (2, or what `beforeFirstScene` returned); 0 when `session` is ready.
int startSession(const SessionOptions& options, std::uint64_t seed, const char* command, Session& session,
                 const std::function<int(World&)>& beforeFirstScene = {});

}  // namespace croc::app
