#pragma once
// CheckKnock: the knockout rule, on a trigger volume every car crosses once a
// lap. It counts the cars ("Vehicle" rivals and the "Player") entering it;
// the one that makes the count equal to the cars in the race is the last of
// the lap: a rival is put out, the player's race ends on the result panel with
// its place, and "PlayScreen" loads 3 s later. A car crossing twice in a lap
// counts twice.

#include <cstdint>
#include <memory>

#include "engine/core/list.hpp"
#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class SceneObject;
class Text;
}  // namespace croc

namespace croc::game {

class CheckKnock : public croc::Behaviour {
  public:
    croc::Handle<croc::Text> knock;             // the knock-out notice
    croc::Handle<croc::SceneObject> WinorFail;  // the result panel
    std::shared_ptr<croc::Sprite> failed;       // not used
    croc::Handle<croc::Text> WFText;            // the result panel's position line

    static void describe(croc::TypeBuilder<CheckKnock>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void func();

    int crossed() const { return i; }
    int carsInRace() const { return j; }

  private:
    void collectRivals();

    int i = 0;           // cars across the line in this lap
    int j = 0;           // active rivals plus the player, recomputed every frame
    int winorretry = 0;  // not used
    croc::List<croc::Handle<croc::SceneObject>> AICars;  // the active rivals
    std::uint32_t vehicleTag_ = 0;
    std::uint32_t playerTag_ = 0;
};

}  // namespace croc::game
