/*
 * Reveals a level's stage on entry and supplies the helpers that other earthworks behaviours use
 * for the same reveal and for their scene checks. Levels count from 1 and lists from 0, so every
 * stage lookup goes through level - 1.
 */
#include "game/earthworks/lvlrestri.hpp"

#include <fmt/format.h>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void revealStage(const croc::Behaviour& gate, croc::List<croc::Handle<croc::SceneObject>>& stages) {
    const int level = gate.settings().get(keys::LevelNumber);
    // Level 1 opens entry 0 and level 20 entry 19. The bounds are those of the levels, not of the
    // list, so the list must have an entry for the level, which missingStages checks.
    if (level >= 1 && level <= stageCount) stages[level - 1]->setActive(true);
}

std::optional<std::string> missingStages(const croc::List<croc::Handle<croc::SceneObject>>& stages,
                                         const char* field, std::span<const int> levels) {
    for (const int level : levels) {
        // The length is tested before the entry is read: with 19 stages, level 20 is reported here
        // and entry 19 is not touched. Levels passed in must be 1 or more.
        if (level > stages.length())
            return fmt::format("{} holds {} stages, level {} has none", field, stages.length(), level);
        if (!stages[level - 1]) return fmt::format("{}'s stage of level {} is not set", field, level);
    }
    return std::nullopt;
}

std::optional<std::string> unsetObjects(std::initializer_list<NamedObject> fields) {
    std::string missing;
    for (const NamedObject& f : fields) {
        if (f.handle) continue;
        // The text is still empty only at the first unset field, which therefore gets the prefix,
        // and later ones get a comma.
        missing += missing.empty() ? "not set: " : ", ";
        missing += f.name;
    }
    if (missing.empty()) return std::nullopt;
    return missing;
}

const std::array<int, stageCount> everyLevel = [] {
    std::array<int, stageCount> levels{};
    for (int i = 0; i < stageCount; ++i)
        levels[static_cast<std::size_t>(i)] = i + 1;
    return levels;
}();

void lvlrestri::describe(croc::TypeBuilder<lvlrestri>& t) {
    CROC_FIELDS(t, levelnew);
    t.expect("levelnew holds the stages of levels 1 to 20",
             [](const lvlrestri& g) { return missingStages(g.levelnew, "levelnew", everyLevel); });
}

void lvlrestri::onTriggerEnter(const croc::Contact&) {
    revealStage(*this, levelnew);
}

}  // namespace croc::game
