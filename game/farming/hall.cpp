/*
 * Sinks the crop a fixed step per player entry. Each step starts from the current height, so
 * entries add up: from y = 0 to -5, then to -10.
 */
#include "game/farming/hall.hpp"

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/props/scene_checks.hpp"

namespace croc::game {

void hall::describe(croc::TypeBuilder<hall>& t) {
    CROC_FIELDS(t, wheat);
    expectOwnTrigger(t, "the crop is never lowered");
}

void hall::onTriggerEnter(const croc::Contact& contact) {
    if (!contact.compareTag("Player")) return;
    croc::Transform& crop = wheat->transform();
    const croc::Vec3 p = crop.position();
    crop.setPosition({p.x, p.y - drop, p.z});
}

}  // namespace croc::game
