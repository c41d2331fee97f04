/*
 * Tracks whether blocks of two tags lie in an unloading zone, with one flag for each tag.
 * onCreated resolves the tags to ids, the stay callback raises the matching flag, and the leave
 * callback lowers it. Starting also shows the first entry of cubesafter and resets the class-wide
 * counter.
 */
#include "game/construction/unloadblocks.hpp"

#include <string>

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"
#include "game/hunt/script_handler.hpp"

namespace croc::game {

void unloadblocks::describe(croc::TypeBuilder<unloadblocks>& t) {
    CROC_FIELDS(t, blocks, blocks1, cubesafter, cubesbefore, camera1, camera2, col, col1, fun, p);
    CROC_CLASS_FIELDS(t, a, winnn);
    CROC_OPS(t, camer, win);
    // onStarted indexes entry 0 without testing the size, so the list must not be empty.
    t.expect("cubesafter holds the object shown when started",
             [](const unloadblocks& u) -> std::optional<std::string> {
                 if (!u.cubesafter.empty()) return std::nullopt;
                 return std::string("cubesafter is empty, entry 0 is shown when started");
             });
    t.expect("blocks tagged \"block\" or \"block1\"",
             [](const unloadblocks& u) -> std::optional<std::string> {
                 // Either tag is enough: the walk stops at the first object that has one of them.
                 const bool found = croc::walkScene(u.world().roots(), [](const croc::SceneObject& o) {
                                        return o.compareTag("block") || o.compareTag("block1")
                                                   ? croc::Walk::Stop
                                                   : croc::Walk::Continue;
                                    }) != nullptr;
                 if (found) return std::nullopt;
                 return std::string(
                     "no scene object is tagged \"block\" or \"block1\": the zone never sees a block");
             });
}

void unloadblocks::onCreated() {
    blockTag_ = world().tagId("block");
    block1Tag_ = world().tagId("block1");
}

void unloadblocks::onStarted() {
    cubesafter[0]->setActive(true);
    // Class-wide, so without this a value from an earlier scene would carry over.
    a = 0;
}

void unloadblocks::onTriggerStay(const croc::Contact& contact) {
    if (contact.tagId == blockTag_) {
        // Raised on every stay call, not just on entry. If one of two blocks with this tag leaves,
        // the flag drops, and the next stay call of the other raises it again.
        col = true;
        log().game("block");
    }
    if (contact.tagId == block1Tag_) {
        col1 = true;
        log().game("block1");
    }
}

void unloadblocks::onTriggerLeave(const croc::Contact& contact) {
    // Each tag lowers only its own flag, so a leaving "block" does not disturb col1.
    if (contact.tagId == blockTag_) col = false;
    if (contact.tagId == block1Tag_) col1 = false;
}

}  // namespace croc::game
