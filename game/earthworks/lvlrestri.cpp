#include "game/earthworks/lvlrestri.hpp"

#include <fmt/format.h>

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void revealStage(const croc::Behaviour& gate, croc::List<croc::Handle<croc::SceneObject>>& stages) {
    const int level = gate.settings().get(keys::LevelNumber);
    if (level >= 1 && level <= stageCount) stages[level - 1]->setActive(true);
}

std::optional<std::string> missingStages(const croc::List<croc::Handle<croc::SceneObject>>& stages,
                                         const char* field, int needed) {
    if (stages.length() >= needed) return std::nullopt;
    return fmt::format("{} holds {} stages, {} are needed", field, stages.length(), needed);
}

void lvlrestri::describe(croc::TypeBuilder<lvlrestri>& t) {
    CROC_FIELDS(t, levelnew);
    t.expect("levelnew holds the stages of levels 1 to 20",
             [](const lvlrestri& g) { return missingStages(g.levelnew, "levelnew", stageCount); });
}

void lvlrestri::onTriggerEnter(const croc::Contact&) {
    revealStage(*this, levelnew);
}

}  // namespace croc::game
