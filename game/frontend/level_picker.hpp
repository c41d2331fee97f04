#pragma once
// level_picker: the way into a machine mode and back. In the menu, a mode with
// levels has a `picker` layer that opens over the game chooser, and a level
// press writes `LevelNumber` and loads the mode's scene `mode`; a mode without
// levels has no layer and `play` loads its scene. In the mode's scene an
// instance with only `mode` set leads back (`leave`): it leaves a class-wide
// note of the mode, and when the menu starts, that mode's instance there opens
// its picker (or the chooser, for a mode without levels) over the start layer.
// Every level is open: the picker keeps no progress of its own.
//
// The machine modes play on `LevelNumber`, the key of the hunt's first
// environment, whose level panel raises its open-level key to it. So the hunt's
// value is kept aside while a mode plays (from the press that loads the mode)
// and put back when the menu is created, before its level panel starts: a
// machine level never opens or moves a hunt level.

#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class UiLayer;
}  // namespace croc

namespace croc::game {

class level_picker : public croc::Behaviour {
  public:
    std::string mode;                     // the scene of the mode's levels
    croc::Handle<croc::UiLayer> picker;   // the picker's layer
    croc::Handle<croc::UiLayer> chooser;  // the layer Back returns to
    croc::Handle<croc::UiLayer> cover;    // the layer the menu starts on, hidden when the picker reopens
    croc::Handle<croc::UiLayer> loading;  // shown on a level press

    // The mode whose picker the menu opens on when it starts; cleared there.
    static inline std::string reopen;

    static constexpr const char* levelsScene = "menu";

    static void describe(croc::TypeBuilder<level_picker>& t);

    void onCreated() override;
    void onStarted() override;

    void open();
    void back();
    void pick(int level);
    void play();
    void leave();
};

}  // namespace croc::game
