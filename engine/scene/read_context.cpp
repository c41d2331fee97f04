/*
 * Resolves scene references: "#door" looks up the id "door" among those given to addId, and
 * anything else is a path for the World.
 */
#include "engine/scene/read_context.hpp"

#include <string>

#include "engine/scene/world.hpp"

namespace croc {

SceneObject* ReadContext::byId(std::string_view id) const {
    auto it = ids_.find(std::string(id));
    return it == ids_.end() ? nullptr : it->second;
}

SceneObject* ReadContext::resolve(std::string_view reference) const {
    if (!reference.empty() && reference.front() == '#') return byId(reference.substr(1));
    return world_.findPath(reference);
}

}  // namespace croc
