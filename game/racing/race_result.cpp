/*
 * Holds the steps that end a race and one set-up check, as free functions on a Behaviour, so a
 * race rule needs no common base class to share them. showResult opens the panel and schedules an
 * op of the caller by name; that op is where leaveRace belongs, as RaceFinish::leave does it.
 */
#include "game/racing/race_result.hpp"

#include <string>

#include "engine/physics/collider.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/text.hpp"
#include "game/state/keys.hpp"

namespace croc::game::racing {

void showResult(croc::Behaviour& race, int position, const croc::Handle<croc::SceneObject>& panel,
                const croc::Handle<croc::Text>& line, const char* delayedOp) {
    croc::SettingsStore& store = race.settings();
    store.set(keys::PlayerPos, position);
    panel->setActive(true);
    // Reads the key written above, so the write has to come first or the line would show an
    // earlier race's place.
    line->setText(std::to_string(store.get(keys::PlayerPos)) + "  Position");
    race.invoke(delayedOp, resultDelay);
}

void leaveRace(croc::Behaviour& race) {
    // Puts the clock back to normal speed before the menu loads, whatever scale the race left it
    // at.
    race.clock().setTimeScale(1);
    race.world().loadScene(raceMenuScene);
    race.settings().set(keys::winning, 1);
}

std::optional<std::string> missingLineVolume(const croc::Behaviour& line) {
    // One trigger collider is enough. Solid colliders are passed over, and an object with no
    // collider at all falls through to the problem text.
    for (const croc::Collider* c : line.object().getComponents<croc::Collider>())
        if (c->isTrigger) return std::nullopt;
    return std::string("no trigger collider on its object: no car is ever counted across the line");
}

}  // namespace croc::game::racing
