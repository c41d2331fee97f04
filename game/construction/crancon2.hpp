#pragma once
// crancon2: the held slewing buttons of a crane that only slews. `X` turns about
// its own up axis at 10 degrees a second each way, with no limit; holding both
// ways cancels. The loader hand-over stops it through `sou` (rightfalse and
// leftfalse), which also silences the slewing sound.

#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class crancon2 : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> X;
    bool right = false;
    bool left = false;
    croc::Handle<croc::AudioSource> v1;

    static inline croc::Handle<crancon2> sou;

    static constexpr float slewSpeed = 10;  // degrees a second

    static void describe(croc::TypeBuilder<crancon2>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    void awake() {}
    void right1() { right = true; }
    void rightfalse();
    void left1() { left = true; }
    void leftfalse();
};

}  // namespace croc::game
