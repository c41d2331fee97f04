#pragma once
// Pause_quorvin: the in-level pause menu and the buttons that leave a hunt
// level (restart, back to the level choice, back to the main menu). Every
// operation that leaves the scene sets the time scale back to 1 first.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class UiLayer;
class AudioSource;
class World;
}  // namespace croc

namespace croc::game {

class Pause_quorvin : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> pauseCanvas;
    croc::Handle<croc::AudioSource> button;  // click sound

    static inline bool levelbool = false;  // the main menu opens on its level layer
    static inline bool winsc = false;      // read by finalscene; nothing sets it

    static void describe(croc::TypeBuilder<Pause_quorvin>& t);

    void onStarted() override;

    void pause();
    void Resume();
    void Restart();
    void NextButton();
    void MainMenu();
    void time12();
    void pausead() {}
    void tim() {}
    void Restart1() {}

    // Shared with finalscene.
    static bool soundOn(croc::World& world);  // `SoundOnOff` is 0
    // Sound off (1) is the master pause flag; any other value leaves it.
    static void applySoundSetting(croc::World& world);
};

}  // namespace croc::game
