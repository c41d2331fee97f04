/*
 * Keeps a running count of rubbish in a zone and reports a win when an exit empties it. Entries
 * and exits move the count by one, the frame update copies it to the text, and win3 decides
 * whether the level is won. The tag id must be resolved before the first contact is compared.
 */
#include "game/earthworks/trash_clear_script.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/hunt/script_handler.hpp"

namespace croc::game {

void trash_clear_script::describe(croc::TypeBuilder<trash_clear_script>& t) {
    using T = trash_clear_script;
    CROC_FIELDS(t, count);
    CROC_CLASS_FIELDS(t, win);
    CROC_FIELDS(t, win2, trashpanel, trash);
    CROC_OPS(t, win3);
    t.expect("win2, trashpanel and trash are set", [](const T& z) -> std::optional<std::string> {
        if (!z.win2) return "win2 names no script_handler: a cleared zone never wins";
        if (!z.trashpanel) return "trashpanel is not set";
        if (!z.trash) return "trash names no Text to show the count";
        return std::nullopt;
    });
    t.expect("rubbish tagged \"trash\"", [](const T& z) { return missingTags(z.world(), {"trash"}); });
}

void trash_clear_script::onCreated() {
    trashTag_ = world().tagId("trash");
}

void trash_clear_script::onStarted() {
    // The flag is static and outlives any single object, so a new start has to clear it.
    win = false;
    trashpanel->setActive(true);
    trash->setEnabled(true);
}

void trash_clear_script::onFrame() {
    trash->setText(std::to_string(count));
}

void trash_clear_script::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId != trashTag_) return;
    ++count;
    log().game(std::to_string(count));
}

void trash_clear_script::onTriggerLeave(const croc::Contact& contact) {
    if (contact.tagId != trashTag_) return;
    --count;
    log().game(std::to_string(count));
    // Only an exit leads here, so a zone that starts empty is not won at once. From 2, the first
    // exit leaves 1 and the second reaches 0.
    win3();
}

void trash_clear_script::win3() {
    if (count != 0 || win) return;
    // Set before the call, so a further win3 returns early even if it comes during EndCanWin.
    win = true;
    win2->EndCanWin();
}

}  // namespace croc::game
