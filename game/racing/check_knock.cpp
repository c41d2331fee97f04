/*
 * Counts tagged cars through the trigger and acts on the one that brings the count level with the
 * field. The rivals are listed again every frame, so a car switched off here lowers the target for
 * the next lap. Tag ids are looked up once at creation and compared with each contact. The
 * player's exit goes through the result panel, which is handed the name of func.
 */
#include "game/racing/check_knock.hpp"

#include <string>

#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/racing/race_result.hpp"

namespace croc::game {

void CheckKnock::describe(croc::TypeBuilder<CheckKnock>& t) {
    CROC_FIELDS(t, knock, i, j, winorretry, AICars, WinorFail, failed, WFText);
    CROC_OPS(t, func);
    t.expect("a trigger volume across the track",
             [](const CheckKnock& line) { return racing::missingLineVolume(line); });
    t.expect("rivals tagged \"Vehicle\" and the player's car tagged \"Player\"", [](const CheckKnock& line) {
        return missingTags(line.world(), {"Vehicle", "Player"});
    });
    t.loadsScene(racing::raceMenuScene);
}

void CheckKnock::onCreated() {
    vehicleTag_ = world().tagId("Vehicle");
    playerTag_ = world().tagId("Player");
}

void CheckKnock::collectRivals() {
    // The list is rebuilt from scratch; without the clear it would grow every frame.
    AICars.clear();
    for (croc::SceneObject* car : world().findWithTag("Vehicle"))
        AICars.push_back(car);
}

void CheckKnock::onStarted() {
    collectRivals();
}

void CheckKnock::onFrame() {
    collectRivals();
    // The extra one is the player: three listed rivals give j = 4.
    j = AICars.length() + 1;
}

void CheckKnock::onTriggerEnter(const croc::Contact& contact) {
    const bool rival = contact.tagId == vehicleTag_;
    const bool player = contact.tagId == playerTag_;
    if (!rival && !player) return;
    ++i;
    // With j = 4 the first three entries stop here and the fourth goes on.
    if (i != j) return;
    knock->setText(std::to_string(i) + " One ");
    if (rival) contact.otherObject().setActive(false);
    // The player's place is the number of cars still in the race, itself included.
    if (player) racing::showResult(*this, j, WinorFail, WFText, "func");
    // Without the reset the next lap would start counting above its target.
    i = 0;
}

void CheckKnock::func() {
    racing::leaveRace(*this);
}

}  // namespace croc::game
