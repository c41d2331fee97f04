/*
 * Turns the car's arrival in the parking spot into a win: onCreated resolves the tag to a number,
 * onTriggerEnter compares each contact with it, and WinCan shows the result, slows the clock and
 * stores the next level. WinCan and EndCan share showEndScreen.
 */
#include "game/parking/parking_game.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/contact.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/parking/scene_expect.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void ParkingGame::describe(croc::TypeBuilder<ParkingGame>& t) {
    CROC_FIELDS(t, RccCanvas, EndCanvas, tryBtn, nextBtn, imageFailed, imageComplete, Ads);
    CROC_OPS(t, WinCan, EndCan);
    t.expect("a trigger volume on its object (the parking spot)",
             [](const ParkingGame& g) { return expectTrigger(g.object(), "the car never parks"); });
    t.expect("a car part tagged \"parkingtag\"", [](const ParkingGame& g) {
        return expectTagged(g.world(), "parkingtag", "the car never parks");
    });
}

void ParkingGame::onCreated() {
    parkingTag_ = world().tagId("parkingtag");
}

void ParkingGame::onStarted() {
    Ads = false;
}

void ParkingGame::onTriggerEnter(const croc::Contact& contact) {
    if (contact.tagId != parkingTag_) return;
    RccCanvas->setEnabled(false);
    WinCan();
}

void ParkingGame::WinCan() {
    // This guard precedes every effect; without it a second tagged collider could raise
    // LevelNumber again, say from 4 to 5 and then to 6.
    if (won_) return;
    won_ = true;
    showEndScreen(true);
    log().game("win");
    clock().setTimeScale(winTimeScale);
    const int level = settings().get(keys::LevelNumber);
    // The strict test makes 20 the last value stored: 19 becomes 20, and 20 stays.
    if (level < lastLevel) settings().set(keys::LevelNumber, level + 1);
}

// A loss leaves the time scale, the stored level and won_ untouched.
void ParkingGame::EndCan() {
    showEndScreen(false);
    log().game("lossgame");
}

void ParkingGame::showEndScreen(bool won) {
    EndCanvas->setEnabled(true);
    tryBtn->setActive(!won);
    nextBtn->setActive(won);
    imageFailed->setActive(!won);
    imageComplete->setActive(won);
}

}  // namespace croc::game
