#pragma once
// mange_quorvin: the hunt level manager. When created it shows the chosen
// environment's world, the level's set-up and its instruction panel and holds
// people and animals back; the dismissal (`instremove`) lets the prey out,
// starts the intro camera flight and the hunger meter. The meter (`mainSlider`,
// 1 full, 0 empty) falls by 0.01 per second of game time once the instructions
// are dismissed and 6 s have passed since the scene started.

#include "engine/core/list.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class mange_quorvin : public croc::Behaviour {
  public:
    static inline croc::Handle<mange_quorvin> manageobject;

    // Entry L-1: level L of environment 1; entry 10 + L - 1: level L of environment 2.
    croc::List<croc::Handle<croc::SceneObject>> levels;
    croc::List<croc::Handle<croc::SceneObject>> instructions;  // indexed like levels; at least 20
    bool tim = false;                                          // the hunger meter is running
    croc::Handle<croc::Camera> cam2;                           // play camera
    croc::List<croc::Handle<croc::SceneObject>> anicam;        // entry 0 carries the intro flight
    croc::Handle<croc::UiLayer> mobilecon;                     // touch controls
    croc::Handle<croc::SceneObject> loadi;
    croc::Handle<croc::SceneObject> env1;
    croc::Handle<croc::SceneObject> env2;
    croc::Handle<croc::SceneObject> terr;
    croc::Handle<croc::SceneObject> timebtns;
    croc::Handle<croc::Slider> mainSlider;  // the hunger meter
    float timerr = 0;                       // seconds since the scene started, counted up to 7
    croc::Handle<croc::SceneObject> croc;   // hunger warning, shown below 0.2
    croc::Handle<croc::SceneObject> instruction;
    croc::Handle<croc::SceneObject> loading;
    bool levelset = false;
    int levelnumber = 0;
    croc::Handle<croc::UiLayer> endcanvas;
    croc::Handle<croc::SceneObject> joystick;
    croc::Handle<croc::SceneObject> joystickimage;
    croc::Handle<croc::SceneObject> arrow2sprint;
    croc::Handle<croc::SceneObject> humans1;
    croc::Handle<croc::SceneObject> animals;

    static constexpr float warningBelow = 0.2f;
    static constexpr float fallPerSecond = 0.01f;
    static constexpr float stopTimeScale = 0.0001f;

    static void describe(croc::TypeBuilder<mange_quorvin>& t);

    void onCreated() override;
    void onFrame() override;

    void instremove();
    void tutroial();
    void loadingoff();
    void camstnl();
    void stop();

  private:
    void showLevel(int index);
};

}  // namespace croc::game
