#pragma once
// loader: hands control from the crane to the loader machine. `load` shows the
// machine, its camera and driving controls, hides the crane's panel and camera
// and what stood in the machine's place, then stops the crane's slewing both
// ways (and its sound) through crancon2. A scene without a live crancon2 still
// gets the whole hand-over; the missing crane is logged once per press.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class script_handler;

class loader : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> rock1;  // not used
    croc::Handle<croc::SceneObject> rock2;  // not used
    croc::Handle<croc::SceneObject> rock3;  // not used
    croc::Handle<script_handler> a;         // not used
    croc::Handle<script_handler> b;         // not used
    croc::Handle<croc::SceneObject> clay;   // not used
    bool roc1 = true;                       // not used
    bool roc2 = false;                      // not used
    bool roc3 = false;                      // not used
    croc::Handle<croc::SceneObject> machine;
    croc::Handle<croc::SceneObject> machinecam;
    croc::Handle<croc::SceneObject> crancontrol;
    croc::Handle<croc::SceneObject> machinebefore;
    croc::Handle<croc::SceneObject> rcccanvas;
    croc::Handle<croc::SceneObject> krncam;

    static void describe(croc::TypeBuilder<loader>& t);

    void load();
};

}  // namespace croc::game
