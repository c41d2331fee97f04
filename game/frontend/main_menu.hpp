#pragma once
// Main_Menu: the menu scene's start, level, quit and loading layers, the
// sound switch kept in step with `SoundOnOff` and the master audio, the
// settings panel, the quit question and the three web pages. When a level
// sends the player back to choose the next level (`levelbool` of
// Pause_quorvin), the menu opens directly on its level layer.
//
// The web pages are scene data (`storeUrl`, `makerUrl`, `privacyUrl`, with the
// defaults below) and open only through the engine's safe opener.

#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class SceneObject;
class UiLayer;
}  // namespace croc

namespace croc::game {

class Main_Menu : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> StartCanvas;
    croc::Handle<croc::UiLayer> LevelCanvas;
    croc::Handle<croc::UiLayer> QuitCanvas;
    croc::Handle<croc::UiLayer> LoadingCanvas;     // only ever disabled here
    croc::Handle<croc::UiLayer> crocodilecancvas;  // the crocodile-selection layer; only read
    croc::Handle<croc::AudioSource> button;        // click sound
    croc::Handle<croc::SceneObject> soundon;       // shown while sound is on
    croc::Handle<croc::SceneObject> soundoff;      // shown while sound is off
    croc::Handle<croc::SceneObject> SettingPanel;
    croc::Handle<croc::SceneObject> startcanvas;  // carries the start layer
    croc::Handle<croc::SceneObject> lvlcanvas;    // carries the level layer
    croc::Handle<croc::SceneObject> env;          // shown once the crocodile layer is enabled
    // The game's store page, the maker's store page and the privacy-policy page.
    std::string storeUrl = "https://crocgame.example/store/croc-hunt";
    std::string makerUrl = "https://crocgame.example/store/maker";
    std::string privacyUrl = "https://crocgame.example/privacy";

    static inline bool winq = false;  // while set, `lvlcanvas` is activated every frame
    static inline float intime = 0;   // seconds of game time, advanced every frame

    static void describe(croc::TypeBuilder<Main_Menu>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    void play();
    void TruckbackBtn();
    void levelbackBtn();
    void quite();
    void YesBtn();
    void NoBtn();
    void Rate();
    void MoreGames();
    void privacy();
    void seting();
    void setingback();
    void soud();
    void func1();

  private:
    void click();      // the click sound rule
    void showSound();  // icons and the master pause flag from the stored key
    void openPage(const std::string& url);
};

}  // namespace croc::game
