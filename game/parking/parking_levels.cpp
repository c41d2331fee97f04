/*
 * Selects one layout when created, then after each frame brings the drivingOnly layers into line
 * with the driving controls.
 */
#include "game/parking/parking_levels.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void ParkingLevels::describe(croc::TypeBuilder<ParkingLevels>& t) {
    CROC_FIELDS(t, levels, label, controls, endScreen, drivingOnly);
    t.expect("levels holds at least one layout", [](const ParkingLevels& p) -> std::optional<std::string> {
        if (p.levels.length() > 0) return std::nullopt;
        return std::string("levels is empty: no level has a parking spot");
    });
}

void ParkingLevels::onCreated() {
    // The inner max keeps the upper bound at 1 or more, as std::clamp needs a low bound not above
    // the high one. With 10 layouts, a stored 14 plays level 10 and a stored 0 plays level 1.
    const int level = std::clamp(settings().get(keys::LevelNumber), 1, std::max(levels.length(), 1));
    for (int i = 0; i < levels.length(); ++i)
        if (i != level - 1) levels[i]->setActive(false);
    levels[level - 1]->setActive(true);
    label->setText("Level " + std::to_string(level));
}

void ParkingLevels::onAfterFrame() {
    croc::UiLayer* drive = controls.get();
    croc::UiLayer* end = endScreen.get();
    if (drive == nullptr || end == nullptr) return;
    // This must run before `driving` is read, so that an end screen hides the drivingOnly layers
    // in the same pass.
    if (end->enabled() && drive->enabled()) drive->setEnabled(false);
    const bool driving = drive->enabled();
    for (int i = 0; i < drivingOnly.length(); ++i) {
        croc::UiLayer* layer = drivingOnly[i].get();
        if (layer != nullptr && layer->enabled() != driving) layer->setEnabled(driving);
    }
}

}  // namespace croc::game
