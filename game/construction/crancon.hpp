#pragma once
// CRANCON: the held direction buttons of a full crane. `X` slews about its own
// up axis (10 degrees a second, no limit), the trolley `Y` runs along its own
// forward axis (2 m/s, local z from 1.44 to 13.8) and the hoist `Z` scales its
// local y by 0.01 a frame (0.347 to 2.193). Each bound is tested before the
// step, so a part can end one step past it. The hoist steps per frame, so it
// runs faster at a higher frame rate; the trolley and the slewing do not.
//
// A press sets its flag; a release clears it and stops the part's sound, even
// while the opposite direction is still held (the sound comes back on the next
// frame then). Holding both directions applies both steps.

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class CRANCON : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> X;
    bool right = false;
    bool left = false;
    croc::Handle<croc::SceneObject> Y;
    bool forw = false;
    bool back = false;
    croc::Handle<croc::SceneObject> Z;
    croc::Handle<croc::Animator> animator;  // bound in the scene; no operation uses it
    bool up = false;
    bool down = false;
    croc::Handle<croc::AudioSource> v1;  // slewing
    croc::Handle<croc::AudioSource> v2;  // hoist
    croc::Handle<croc::AudioSource> v3;  // trolley

    static inline croc::Handle<CRANCON> craobjct;

    static constexpr float hoistTop = 2.193f;     // local scale y, inclusive
    static constexpr float hoistBottom = 0.347f;  // local scale y, exclusive
    static constexpr float hoistStep = 0.01f;     // per frame
    static constexpr float trolleyFront = 13.8f;  // local z, inclusive
    static constexpr float trolleyBack = 1.44f;   // local z, exclusive
    static constexpr float trolleySpeed = 2;      // m/s
    static constexpr float slewSpeed = 10;        // degrees a second

    static void describe(croc::TypeBuilder<CRANCON>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;

    void awake() {}
    void up1() { up = true; }
    void upfalse();
    void down1() { down = true; }
    void downfalse();
    void forward() { forw = true; }
    void forwardfalse();
    void back1() { back = true; }
    void backfalse();
    void right1() { right = true; }
    void rightfalse();
    void left1() { left = true; }
    void leftfalse();
};

}  // namespace croc::game
