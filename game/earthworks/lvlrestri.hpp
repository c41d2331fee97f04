#pragma once
// lvlrestri: a stage gate. Anything entering its trigger volume reveals the
// stage objects of the level in LevelNumber (1 to 20, entry level - 1 of
// `levelnew`), every time it enters; other levels reveal nothing.

#include <array>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

inline constexpr int stageCount = 20;  // the earthworks levels run 1 to 20

// Activates the stage of the level in LevelNumber, when it is 1 to 20.
void revealStage(const croc::Behaviour& gate, croc::List<croc::Handle<croc::SceneObject>>& stages);
// The `croc check` problem of the first of `levels` without a stage in `stages` (an entry past
// the end, or one not set); nullopt when every one has its stage.
std::optional<std::string> missingStages(const croc::List<croc::Handle<croc::SceneObject>>& stages,
                                         const char* field, std::span<const int> levels);
// The `croc check` problem "not set: a, b" naming the object fields of `fields` that are unset.
struct NamedObject {
    const croc::Handle<croc::SceneObject>& handle;
    const char* name;
};
std::optional<std::string> unsetObjects(std::initializer_list<NamedObject> fields);
// Levels 1 to 20.
extern const std::array<int, stageCount> everyLevel;

class lvlrestri : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> levelnew;

    static void describe(croc::TypeBuilder<lvlrestri>& t);

    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
