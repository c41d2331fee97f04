/*
 * Counts rock pieces as the player hits them and times what follows each hit. The total belongs to
 * the class, and every piece copies it into its own `numb1` each frame, so any one piece can serve
 * as the source for the bar.
 */
#include "game/earthworks/lvl2rockani.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void lvl2rockani::describe(croc::TypeBuilder<lvl2rockani>& t) {
    using T = lvl2rockani;
    CROC_FIELDS(t, rock, particles, a, q);
    CROC_CLASS_FIELDS(t, numb);
    CROC_FIELDS(t, numb1);
    CROC_OPS(t, mc, mc1);
    t.expect("rock, particles and a are set", [](const T& p) -> std::optional<std::string> {
        if (!p.rock) return "rock is not set";
        if (!p.particles) return "particles is not set";
        if (!p.a) return "a names no rock behaviour to animate";
        return std::nullopt;
    });
}

void lvl2rockani::onCreated() {
    playerTag_ = world().tagId("Player");
}

void lvl2rockani::onFrame() {
    numb1 = numb;
}

void lvl2rockani::onTriggerEnter(const croc::Contact& contact) {
    // `q` makes a piece count once even when several colliders tagged "Player" enter it, each with
    // its own report.
    if (contact.tagId != playerTag_ || q) return;
    // This is the flag of the linked rock, separate from the piece's own `q` set below.
    a->q = true;
    invoke("mc", hideDelay);
    invoke("mc1", dustDelay);
    q = true;
    ++numb;
    log().game(std::to_string(numb));
}

}  // namespace croc::game
