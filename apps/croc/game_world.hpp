#pragma once
// A World with everything the game needs: the engine's types and systems, the
// platform stand-ins and the game's behaviours.

#include <memory>

#include "engine/scene/world.hpp"

namespace croc::app {

// Adds the platform's and the game's types and systems to `options`.
WorldOptions withGame(WorldOptions options);
std::unique_ptr<World> makeGameWorld(WorldOptions options);


}  // namespace croc::app
