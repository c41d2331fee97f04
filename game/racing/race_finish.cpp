/*
 * Counts line crossings for each car and turns them into the player's finishing place. onCreated
 * looks up the tags that onTriggerEnter compares, and onStarted sets laps_, whose 0 on other
 * levels makes onTriggerEnter return at once. The player's last lap and timeUp both finish through
 * end(), which sets over_ so that later crossings or a late timer change nothing.
 */
#include "game/racing/race_finish.hpp"

#include <algorithm>

#include "engine/physics/contact.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/text.hpp"
#include "game/construction/brdgcons.hpp"
#include "game/racing/race_levels.hpp"
#include "game/racing/race_result.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void RaceFinish::describe(croc::TypeBuilder<RaceFinish>& t) {
    CROC_FIELDS(t, WinorFail, WFText);
    // Both ops are started by name, "timeUp" from onStarted and "leave" through showResult, so a
    // rename has to reach those strings too.
    CROC_OPS(t, timeUp, leave);
    t.expect("a trigger volume across the track",
             [](const RaceFinish& line) { return racing::missingLineVolume(line); });
    t.expect("rivals tagged \"Vehicle\" and the player's car tagged \"Player\"", [](const RaceFinish& line) {
        return missingTags(line.world(), {"Vehicle", "Player"});
    });
    t.loadsScene(racing::raceMenuScene);
}

void RaceFinish::onCreated() {
    vehicleTag_ = world().tagId("Vehicle");
    playerTag_ = world().tagId("Player");
}

void RaceFinish::onStarted() {
    const racing::RaceLevel* level = racing::raceLevel(settings().get(keys::LevelNumber));
    // A LevelNumber outside 1 to 12 gives nullptr. Returning here keeps laps_ at 0 and timed_
    // false.
    if (level == nullptr || level->mode == racing::RaceMode::Knockout) return;
    laps_ = racing::classicLaps;
    timed_ = level->mode == racing::RaceMode::TimeTrial;
    if (timed_) invoke("timeUp", racing::timeTrialSeconds);
}

// Finds the car's entry, or adds one with no laps at its first crossing. The reference points into
// rivals_, so adding another car may invalidate it.
RaceFinish::Rival& RaceFinish::rivalOf(croc::SceneObject& car) {
    auto it = std::find_if(rivals_.begin(), rivals_.end(), [&](const Rival& r) { return r.car == &car; });
    if (it != rivals_.end()) return *it;
    return rivals_.emplace_back(Rival{&car, 0, {}});
}

// Strictly more: a rival level with `laps` is not counted.
int RaceFinish::rivalsWithMoreLaps(int laps) const {
    return static_cast<int>(
        std::count_if(rivals_.begin(), rivals_.end(), [&](const Rival& r) { return r.laps > laps; }));
}

// A car without a body is taken as driving on.
bool RaceFinish::drivesOn(const croc::SceneObject& car) const {
    const croc::RigidBody* body = car.getComponent<croc::RigidBody>();
    // A dot product of 0 counts as driving on, so a car standing still or moving exactly sideways
    // is taken as forwards.
    return body == nullptr || glm::dot(body->velocity, transform().forward()) >= 0;
}

// A car that backed over the line drives it back first: that crossing is no lap.
bool RaceFinish::lapDriven(bool forwards, Crossings& car) {
    // Backward crossings are a debt paid off one by one. Back, back, forward, forward, forward
    // takes backedOver through 1, 2, 1, 0, and the last crossing alone is a lap.
    if (!forwards) {
        ++car.backedOver;
        return false;
    }
    if (car.backedOver == 0) return true;
    --car.backedOver;
    return false;
}

void RaceFinish::onTriggerEnter(const croc::Contact& contact) {
    if (over_ || laps_ == 0) return;
    const bool forwards = drivesOn(contact.otherObject());
    if (contact.tagId == vehicleTag_) {
        Rival& rival = rivalOf(contact.otherObject());
        if (lapDriven(forwards, rival.crossings)) ++rival.laps;
    } else if (contact.tagId == playerTag_) {
        if (!lapDriven(forwards, player_)) return;
        ++playerLaps_;
        // Rivals that had driven all the laps before this crossing came in first.
        if (playerLaps_ >= laps_) end(1 + rivalsWithMoreLaps(laps_ - 1));
    }
}

void RaceFinish::timeUp() {
    if (over_ || !timed_) return;
    // The player still has 0 laps here, as the first lap would have ended the race, so every rival
    // with a lap is placed ahead.
    end(1 + rivalsWithMoreLaps(playerLaps_));
}

void RaceFinish::end(int position) {
    over_ = true;
    racing::showResult(*this, position, WinorFail, WFText, "leave");
}

void RaceFinish::leave() {
    racing::leaveRace(*this);
}

}  // namespace croc::game
