#pragma once
// Lvl: the level panels of both environments. When started it raises the
// open-level keys to the level keys, opens the buttons of the levels reached
// so far, and on a level press writes the level key, shows the loading layer
// (one of the two presses may show an interstitial) and loads "gamplay" 2 s later.

#include <string_view>

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class SceneObject;
class UiLayer;
}  // namespace croc

namespace croc::game {

class Lvl : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> loading;
    croc::List<croc::Handle<croc::SceneObject>> btn;  // environment 1, levels 2 to 10: entry j is level j + 2
    croc::List<croc::Handle<croc::SceneObject>> loc;  // their lock marks
    croc::List<croc::Handle<croc::SceneObject>> btn1;  // environment 2, levels 2 to 10
    croc::List<croc::Handle<croc::SceneObject>> loc1;
    croc::Handle<croc::AudioSource> button;  // click sound
    croc::Handle<croc::SceneObject> ENV1;    // level panel of environment 1
    croc::Handle<croc::SceneObject> ENV2;
    static inline croc::Handle<Lvl> l;
    croc::Handle<croc::SceneObject> lvl1;      // its image's material is cleared once lockNumb reaches 2
    croc::Handle<croc::SceneObject> lvl11;     // the same for lockNumb1
    croc::Handle<croc::SceneObject> adspanel;  // shown when no interstitial is ready

    static void describe(croc::TypeBuilder<Lvl>& t);

    void onCreated() override;
    void onStarted() override;

    void envcall();
    void ENV1_Level(int i);
    void ENV2_Level(int i);
    void next_load();

  private:
    void click();
    // Opens the buttons of levels 2 to the open-level key, up to the end of the arrays.
    void openLevels(std::string_view lockKey, croc::List<croc::Handle<croc::SceneObject>>& buttons,
                    croc::List<croc::Handle<croc::SceneObject>>& locks);

    bool ads = false;  // the ad step of a level press has run in this visit
};

}  // namespace croc::game
