#pragma once
// script_handler: the level outcome. Every frame it switches off the in-level
// stars as the hunger meter falls and starts the fail path when it runs empty;
// `EndCanWin` rates a win with stars from the meter, adds the bonus to the
// score, records the star keys and advances the environment's level key.
// Either end screen brings a banner and an interstitial once per level.
//
// A scene with no crocanicontrol (a machine level) is crocodile-free: its fail
// path and revive skip the crocodile's death animation and death camera
// (cam1 and cam2 may stay unset), and its win writes no star keys and advances
// LevelNumber by one up to 20, whatever env holds, with no jump to the levels.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class script_handler : public croc::Behaviour {
  public:
    static inline croc::Handle<script_handler> game;
    static inline bool fail = false;  // the fail path has started; cleared at creation and by reward12

    croc::Handle<croc::UiLayer> EndCanvas;
    croc::Handle<croc::UiLayer> MOBILE;
    int StarNumber = 0;  // stars of the last win, 1 to 3
    croc::Handle<croc::SceneObject> imageFailed;
    croc::Handle<croc::SceneObject> imageComplete;
    croc::Handle<croc::Image> star1;
    croc::Handle<croc::Image> star2;
    croc::Handle<croc::Image> star3;
    croc::Handle<croc::SceneObject> succespanel;
    croc::Handle<croc::SceneObject> s1;
    croc::Handle<croc::SceneObject> s2;
    croc::Handle<croc::SceneObject> s3;
    croc::Handle<croc::Text> scor;
    croc::Handle<croc::Text> scor2;
    croc::Handle<croc::SceneObject> cam1;
    croc::Handle<croc::SceneObject> cam2;
    croc::Handle<croc::SceneObject> extra;
    croc::Handle<croc::SceneObject> thircam;
    croc::Handle<croc::SceneObject> thir;

    static void describe(croc::TypeBuilder<script_handler>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    void EndCan();
    void endcanadd();
    void EndCanWin();
    void suce();
    void WinCan();
    void winad();
    void loadingoff();
    void lastLevel();
    void reward12();

  private:
    void recordHuntWin();

    bool Ads = false;             // the end-screen ads of this level have run
    bool crocodileFree_ = false;  // no crocanicontrol anywhere in the scene; found when started
};

}  // namespace croc::game
