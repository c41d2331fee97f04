#pragma once
// pushingani: the farmer pushing a tool. When started it plays sound a if the
// hall object is active and sound b if the sowing marker is (both may play).
// Its operations set "pus" (bool) and "Blend" (float) on its own animator:
// push starts the push at blend 0, pushing blends forward (1), stop blends
// backward (-1.5) and raises the class-wide back until stopoff.

#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
}  // namespace croc

namespace croc::game {

class pushingani : public croc::Behaviour {
  public:
    croc::Handle<croc::Animator> animator;   // its own, taken when started
    croc::Handle<croc::SceneObject> player;  // the object tagged "Player", taken when started
    static inline bool back = false;
    croc::Handle<croc::AudioSource> a;
    croc::Handle<croc::AudioSource> b;
    croc::Handle<croc::SceneObject> hall;
    croc::Handle<croc::SceneObject> seed;  // sowing marker

    static void describe(croc::TypeBuilder<pushingani>& t);

    void onStarted() override;
    void push();
    void pushing();
    void pushoff();
    void stop();
    void stopoff();
};

}  // namespace croc::game
