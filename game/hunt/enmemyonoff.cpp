/*
 * Switches the object group a on while something tagged "Player" overlaps this object's trigger
 * volume, and off when it leaves. Other tags are ignored.
 */
#include "game/hunt/enmemyonoff.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void enmemyonoff::describe(croc::TypeBuilder<enmemyonoff>& t) {
    CROC_FIELDS(t, a);
    t.expect("a collider on its object", [](const enmemyonoff& e) -> std::optional<std::string> {
        if (e.object().getComponent<croc::Collider>() == nullptr)
            return "no collider on its object: the crocodile never shows the group";
        return std::nullopt;
    });
}

// Acting on stay and not only on entry means a group hidden by other code during the overlap is
// shown again at the next stay contact.
void enmemyonoff::onTriggerStay(const croc::Contact& contact) {
    if (contact.compareTag("Player")) a->setActive(true);
}

void enmemyonoff::onTriggerLeave(const croc::Contact& contact) {
    if (contact.compareTag("Player")) a->setActive(false);
}

}  // namespace croc::game
