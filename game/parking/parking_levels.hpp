#pragma once
// ParkingLevels: the parking level being played. When created it shows the
// layout of the level `LevelNumber` plays, hides the others and writes the
// level on `label`. A level number outside 1 to the count of `levels` plays
// the nearest level there is.
//
// After each frame it keeps what belongs to the drive on screen only while the
// car is driven: an end screen (`endScreen`) that shows switches the driving
// controls (`controls`) off, and the layers of `drivingOnly` (giving up,
// pausing) show exactly while the controls do and no end screen does, so they
// are hidden during the intro and under either end screen. Without a
// `controls` or an `endScreen` it leaves the interface alone.

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class ParkingLevels : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> levels;   // level N's layout at N - 1
    croc::Handle<croc::Text> label;                       // shows "Level N"
    croc::Handle<croc::UiLayer> controls;                 // the driving controls
    croc::Handle<croc::UiLayer> endScreen;                // the win or loss screen
    croc::List<croc::Handle<croc::UiLayer>> drivingOnly;  // shown only while the car is driven

    static void describe(croc::TypeBuilder<ParkingLevels>& t);

    void onCreated() override;
    void onAfterFrame() override;
};

}  // namespace croc::game
