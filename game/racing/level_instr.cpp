/*
 * Looks up the stored level number in the race table once, at start, and turns that level's mode
 * into one of three sprites.
 */
#include "game/racing/level_instr.hpp"

#include <string>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/image.hpp"
#include "game/racing/race_levels.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void LevelInstr::describe(croc::TypeBuilder<LevelInstr>& t) {
    CROC_FIELDS(t, kltimage, knock, lap, time);
}

void LevelInstr::onStarted() {
    const int levelNumber = settings().get(keys::LevelNumber);
    log().game(" level Nu  " + std::to_string(levelNumber));
    const racing::RaceLevel* level = racing::raceLevel(levelNumber);
    // A number with no table entry leaves the picture as the scene set it.
    if (level == nullptr) return;
    switch (level->mode) {
        // These two modes share the lap picture, so four modes need three sprites.
        case racing::RaceMode::Classic:
        case racing::RaceMode::OneVersusOne:
            kltimage->setSprite(lap);
            break;
        case racing::RaceMode::Knockout:
            kltimage->setSprite(knock);
            break;
        case racing::RaceMode::TimeTrial:
            kltimage->setSprite(time);
            break;
    }
}

}  // namespace croc::game
