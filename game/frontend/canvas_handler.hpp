#pragma once
// Canvas_handler: the layer flow of the selection (play screen, environment,
// crocodile and level layers) and the lock on environment 2, which opens once
// level 6 of environment 1 is open.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class SceneObject;
class UiLayer;
}  // namespace croc

namespace croc::game {

class Canvas_handler : public croc::Behaviour {
  public:
    croc::Handle<croc::AudioSource> button;  // click sound of BusSelect
    croc::Handle<croc::UiLayer> LevelCanvas;
    croc::Handle<croc::UiLayer> playscreen;
    croc::Handle<croc::UiLayer> Envcanvas;
    croc::Handle<croc::UiLayer> Crocodile;
    static inline croc::Handle<Canvas_handler> busobj;
    static inline bool win = false;           // set by the next-level buttons of a level; not read here
    croc::Handle<croc::SceneObject> lockbtn;  // lock mark on the environment-2 button
    croc::Handle<croc::SceneObject> ins;      // notice while environment 2 is closed

    static void describe(croc::TypeBuilder<Canvas_handler>& t);

    void onCreated() override;
    void onStarted() override;

    void BusSelect();
    void Envselection();
    void Envselectionback();
    void env1();
    void env2();
    void crocback();
    void crocselect();
    void back();
    void insoff();
};

}  // namespace croc::game
