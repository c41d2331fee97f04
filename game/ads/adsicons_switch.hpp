#pragma once
// adsicons_switch: a pair of promotion icons that alternate on each enabling.
// Pairs on pause screens share the counter `i`, all other pairs share `x`, so
// the two kinds of screen alternate independently; the first opening of the
// run shows `ads1`.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class adsicons_switch : public croc::Behaviour {
  public:
    static inline int i = 0;  // counter of the pairs on pause screens
    static inline int x = 0;  // counter of every other pair

    croc::Handle<croc::SceneObject> ads1;
    croc::Handle<croc::SceneObject> ads2;
    bool pausebool = false;  // the pair sits on a pause screen

    static void describe(croc::TypeBuilder<adsicons_switch>& t);

    void onEnabled() override;
};

}  // namespace croc::game
