/*
 * Plays an animation and reveals the level's stage when something enters, then closes the point
 * when something leaves. The animation is disabled at start so that it waits for the first entry.
 * The reveal itself is shared with the stage gate through revealStage.
 */
#include "game/earthworks/loa_scr.hpp"

#include <optional>
#include <string>

#include "engine/anim/legacy_animation.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/earthworks/lvlrestri.hpp"
#include "game/earthworks/rock.hpp"

namespace croc::game {

void loa_scr::describe(croc::TypeBuilder<loa_scr>& t) {
    using T = loa_scr;
    CROC_FIELDS(t, levelnew, collider, colliders);
    CROC_OPS(t, coliider12);
    t.expect("levelnew holds the stages of levels 1 to 20",
             [](const T& p) { return missingStages(p.levelnew, "levelnew", everyLevel); });
    // Two boxes are required because `coliider12` indexes entries 0 and 1 without testing the
    // length, and one of them must be a trigger for the enter and leave callbacks to have a volume
    // to report on.
    t.expect("a LegacyAnimation and two box colliders, one a trigger, on its object",
             [](const T& p) -> std::optional<std::string> {
                 if (p.object().getComponent<croc::LegacyAnimation>() == nullptr)
                     return "no LegacyAnimation on the loading point";
                 const auto boxes = p.object().getComponents<croc::BoxCollider>();
                 if (boxes.size() < 2)
                     return "the loading point has " + std::to_string(boxes.size()) +
                            " box colliders, two are turned solid when something leaves";
                 for (const croc::BoxCollider* b : boxes)
                     if (b->isTrigger) return std::nullopt;
                 return "no box collider of the loading point is a trigger: nothing ever enters it";
             });
}

void loa_scr::onStarted() {
    ownAnimation(*this).setEnabled(false);
    collider = object().getComponent<croc::BoxCollider>();
}

// The contact is not looked at, so the tag of what enters makes no difference.
void loa_scr::onTriggerEnter(const croc::Contact&) {
    ownAnimation(*this).setEnabled(true);
    revealStage(*this, levelnew);
}

void loa_scr::onTriggerLeave(const croc::Contact&) {
    coliider12();
}

void loa_scr::coliider12() {
    // Emptied first, since a further leave would otherwise append the same boxes to the list
    // again.
    colliders.clear();
    for (croc::BoxCollider* b : object().getComponents<croc::BoxCollider>())
        colliders.push_back(b);
    // Only the first two boxes change, and a third would keep its trigger setting. The first keeps
    // its enabled state and so can act as the obstacle, while the second is turned solid and then
    // disabled.
    colliders[0]->isTrigger = false;
    colliders[1]->isTrigger = false;
    colliders[1]->setEnabled(false);
}

}  // namespace croc::game
