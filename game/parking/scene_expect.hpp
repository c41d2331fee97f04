#pragma once
// What the parking behaviours' `croc check` expectations look for in a scene:
// each returns the problem, ending in what it costs the level, or nothing.

#include <optional>
#include <string>
#include <string_view>

namespace croc {
class SceneObject;
class World;
}  // namespace croc

namespace croc::game {

// A trigger volume on `object`.
std::optional<std::string> expectTrigger(const croc::SceneObject& object, std::string_view consequence);
// Some scene object, active or not, tagged `tag`.
std::optional<std::string> expectTagged(const croc::World& world, std::string_view tag,
                                        std::string_view consequence);
// Some scene object, active or not, named `name` and carrying a rigid body.
std::optional<std::string> expectNamedBody(const croc::World& world, std::string_view name,
                                           std::string_view consequence);

}  // namespace croc::game
