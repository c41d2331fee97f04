#pragma once
// finalscene: the navigation of the separate end scene, with a win panel and
// a lose panel chosen by Pause_quorvin::winsc, and its own restart, next and
// menu buttons.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class SceneObject;
}  // namespace croc

namespace croc::game {

class finalscene : public croc::Behaviour {
  public:
    croc::Handle<croc::AudioSource> button;  // click sound
    croc::Handle<croc::SceneObject> winpanel;
    croc::Handle<croc::SceneObject> losepanel;

    static void describe(croc::TypeBuilder<finalscene>& t);

    void onStarted() override;

    void Restart();
    void Restart1();
    void time12();
    void NextButton();
    void MainMenu();
};

}  // namespace croc::game
