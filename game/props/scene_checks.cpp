/*
 * Puts a tag list into words for a check's report, and searches the scene for the tags.
 */
#include "game/props/scene_checks.hpp"

namespace croc::game {

std::string quotedTags(std::span<const std::string_view> tags) {
    std::string out;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // The last joint replaces the comma: two tags read "a" or "b", and a single tag gets no
        // joint.
        if (i > 0) out += i + 1 == tags.size() ? " or " : ", ";
        out += '"';
        out += tags[i];
        out += '"';
    }
    return out;
}

bool sceneHasTag(const croc::World& world, std::span<const std::string_view> tags) {
    // A null result means the walk ran to its end without a match, as it does for an empty tag
    // list.
    return croc::walkScene(world.roots(), [&](const croc::SceneObject& o) {
               for (std::string_view tag : tags)
                   if (o.compareTag(tag)) return croc::Walk::Stop;
               return croc::Walk::Continue;
           }) != nullptr;
}

}  // namespace croc::game
