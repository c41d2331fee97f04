#pragma once
// RaceFinish: the end of the classic, one-versus-one and time-trial races, on
// a trigger volume across the finish that every car crosses once a lap (the
// grid stands just past it). Each crossing of a rival ("Vehicle") or of the
// "Player" along the line's forward (the driving direction) is a lap; a car
// backing over the line drives no lap, nor does it when it drives back over. The player's race ends when it
// has driven the laps the level shows, in first place plus one for every rival that had already done them; a
// time trial also ends when the level's time runs out, the player then placed behind every rival that has
// driven more laps. The end opens the result panel with the place, and "PlayScreen" loads 3 s later. Knockout
// levels end by their own rule and leave this alone. The volume is an object
// of its own: the set-up hides the finish-line objects on time-trial levels.

#include <cstdint>
#include <vector>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
class Text;
}  // namespace croc

namespace croc::game {

class RaceFinish : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> WinorFail;  // the result panel
    croc::Handle<croc::Text> WFText;            // its position line

    static void describe(croc::TypeBuilder<RaceFinish>& t);

    void onCreated() override;
    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void timeUp();  // the time trial's time has run out
    void leave();   // to the race menu

    bool over() const { return over_; }
    int playerLaps() const { return playerLaps_; }

  private:
    struct Crossings {
        int backedOver = 0;  // backward crossings not yet driven back over
    };
    struct Rival {
        croc::Handle<croc::SceneObject> car;
        int laps = 0;
        Crossings crossings;
    };
    Rival& rivalOf(croc::SceneObject& car);
    int rivalsWithMoreLaps(int laps) const;
    bool drivesOn(const croc::SceneObject& car) const;
    static bool lapDriven(bool forwards, Crossings& car);
    void end(int position);

    int laps_ = 0;  // laps the player drives to finish; 0 on a level this rule does not end
    bool timed_ = false;
    bool over_ = false;
    int playerLaps_ = 0;
    Crossings player_;
    std::vector<Rival> rivals_;
    std::uint32_t vehicleTag_ = 0;
    std::uint32_t playerTag_ = 0;
};

}  // namespace croc::game
