/*
 * Turns a block leaving the volume into a delayed level failure. The tag name becomes an id once,
 * on creation, so each exit costs one integer comparison, and the outcome itself is left to the
 * script_handler.
 */
#include "game/earthworks/scndlevelsc.hpp"

#include <optional>
#include <string>

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/hunt/script_handler.hpp"

namespace croc::game {

void scndlevelsc::describe(croc::TypeBuilder<scndlevelsc>& t) {
    CROC_FIELDS(t, a);
    CROC_OPS(t, end);
    t.expect("a is set", [](const scndlevelsc& s) -> std::optional<std::string> {
        if (!s.a) return "a names no script_handler: a spill never fails the level";
        return std::nullopt;
    });
    t.expect("a load tagged \"blocks\"",
             [](const scndlevelsc& s) { return missingTags(s.world(), {"blocks"}); });
}

void scndlevelsc::onCreated() {
    blocksTag_ = world().tagId("blocks");
}

void scndlevelsc::onTriggerLeave(const croc::Contact& contact) {
    // Blocks leaving at 0 s and 1 s queue calls for 4 s and 5 s.
    if (contact.tagId == blocksTag_) invoke("end", failDelay);
}

void scndlevelsc::end() {
    a->EndCan();
}

}  // namespace croc::game
