#pragma once
// Checks `croc check` runs for the props and the farm: a trigger volume on the
// behaviour's own object, and objects in the scene carrying the tags it looks for.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/physics/collider.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

// "\"a\", \"b\" or \"c\"".
std::string quotedTags(std::span<const std::string_view> tags);
// Whether some object of the scene, active or not, carries one of the tags.
bool sceneHasTag(const croc::World& world, std::span<const std::string_view> tags);

// `never` says what then never happens, for the check's report.
template <class T>
void expectOwnTrigger(croc::TypeBuilder<T>& t, std::string never) {
    t.expect("a trigger volume on its object",
             [never = std::move(never)](const T& b) -> std::optional<std::string> {
                 for (const croc::Collider* c : b.object().template getComponents<croc::Collider>())
                     if (c->isTrigger) return std::nullopt;
                 return "no trigger collider on its object: " + never;
             });
}

template <class T>
void expectTagged(croc::TypeBuilder<T>& t, std::span<const std::string_view> tags, std::string never) {
    t.expect("objects tagged " + quotedTags(tags),
             [tags, never = std::move(never)](const T& b) -> std::optional<std::string> {
                 if (sceneHasTag(b.world(), tags)) return std::nullopt;
                 return "no scene object is tagged " + quotedTags(tags) + ": " + never;
             });
}

}  // namespace croc::game
