/*
 * Plants a spot when the player steps on it. The entry closes the spot and lowers the shared count
 * at once, and the seedling appears later through pla. farm_chores uses the same level table to
 * lay out the field, and judges a spot by its visible seedling, not by the count.
 */
#include "game/farming/planon.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void planon::describe(croc::TypeBuilder<planon>& t) {
    CROC_FIELDS(t, plant);
    CROC_CLASS_FIELDS(t, a, b);
    CROC_OPS(t, pla);
    t.expect("a trigger volume on its object", [](const planon& p) -> std::optional<std::string> {
        const auto* collider = p.object().getComponent<croc::Collider>();
        if (collider != nullptr && collider->isTrigger) return std::nullopt;
        return "its first collider is not a trigger volume: the spot is never planted";
    });
    t.expect("a seedling", [](const planon& p) -> std::optional<std::string> {
        if (p.plant.get() != nullptr) return std::nullopt;
        return "plant is not set: the spot shows no seedling";
    });
}

// No value means the level sets no count, which differs from a count of zero.
std::optional<int> planon::spotsOfLevel(int level) {
    if (level == 2 || level == 14) return 12;
    if (level == 8 || level == 20) return 18;
    return std::nullopt;
}

void planon::onCreated() {
    // Assigned, not added: twelve spots created on level 2 leave 12, not 144.
    if (auto spots = spotsOfLevel(settings().get(keys::LevelNumber))) a = *spots;
    b = this;
}

void planon::onTriggerEnter(const croc::Contact& contact) {
    if (!contact.compareTag("Player")) return;
    auto* collider = object().getComponent<croc::Collider>();
    // Two of the player's colliders may enter in one step: the spot is planted by the first.
    if (collider == nullptr || !collider->enabled()) return;
    // Switched off before counting, so a second player collider in the same step fails the test
    // above and the spot is counted once.
    collider->setEnabled(false);
    --a;
    invoke("pla", seedlingDelay);
}

void planon::pla() {
    plant->setActive(true);
}

}  // namespace croc::game
