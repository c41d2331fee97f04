#pragma once
// Animtr: the mode panels of the race menu. Each mode button plays the click
// and shows the three objects of its group; nothing here hides them again.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class AudioSource;
class SceneObject;
}  // namespace croc

namespace croc::game {

class Animtr : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> c1, c2, c3;  // classic
    croc::Handle<croc::SceneObject> k1, k2, k3;  // knockout
    croc::Handle<croc::SceneObject> t1, t2, t3;  // time trial
    croc::Handle<croc::SceneObject> o1, o2, o3;  // one versus one
    croc::Handle<croc::AudioSource> button;      // click sound

    static void describe(croc::TypeBuilder<Animtr>& t);

    void classic() { show(c1, c2, c3); }
    void knockout() { show(k1, k2, k3); }
    void tim() { show(t1, t2, t3); }
    void one() { show(o1, o2, o3); }

  private:
    void show(const croc::Handle<croc::SceneObject>& a, const croc::Handle<croc::SceneObject>& b,
              const croc::Handle<croc::SceneObject>& c);
};

}  // namespace croc::game
