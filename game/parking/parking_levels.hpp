#pragma once
// ParkingLevels: the layout of the parking level `LevelNumber` plays. When
// created it shows that level's layout, hides the others and writes the level
// on `label`. A level number outside 1 to the count of `levels` plays the
// nearest level there is.

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/text.hpp"

namespace croc::game {

class ParkingLevels : public croc::Behaviour {
  public:
    croc::List<croc::Handle<croc::SceneObject>> levels;  // level N's layout at N - 1
    croc::Handle<croc::Text> label;                      // shows "Level N"

    static void describe(croc::TypeBuilder<ParkingLevels>& t);

    void onCreated() override;
};

}  // namespace croc::game
