#include "game/props/rockfall.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void rockfall::describe(croc::TypeBuilder<rockfall>& t) {
    CROC_FIELDS(t, Rocklvl1, gate);
    t.expect("a trigger volume on its object", [](const rockfall& r) -> std::optional<std::string> {
        for (const croc::Collider* c : r.object().getComponents<croc::Collider>())
            if (c->isTrigger) return std::nullopt;
        return "no trigger collider on its object: the rocks never fall";
    });
}

void rockfall::onStarted() {
    Rocklvl1->setActive(false);
}

void rockfall::onTriggerEnter(const croc::Contact& contact) {
    if (!contact.compareTag("Player")) return;
    Rocklvl1->setActive(true);
    object().setActive(false);
    gate->setActive(false);
}

}  // namespace croc::game
