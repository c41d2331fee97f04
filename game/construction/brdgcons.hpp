#pragma once
// brdgcons: the bridge-building machine and the keeper of its sequence. Holds the
// direction buttons of the machine (Y), the jack carrier (X) and the lift (Z),
// switches the three cameras and control panels, and reacts to the marked stops
// the machine drives into: two jack stops, the lift stop and the panel stop.
// No stop checks the stage: each one met carries out its effects.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/time/sequence.hpp"

namespace croc {
class World;
}

namespace croc::game {

// The tags of `tags` that no object of the world's scene carries, listed for a
// `croc check` message; nullopt when every tag is there.
std::optional<std::string> missingTags(const croc::World& world,
                                       std::initializer_list<std::string_view> tags);

class brdgcons : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> X;
    croc::Handle<croc::SceneObject> Y;
    bool forw = false;
    bool back = false;
    bool forw1 = false;
    bool back12 = false;
    croc::Handle<croc::SceneObject> Z;
    croc::Handle<croc::Animator> animator;
    bool up = false;
    bool down = false;
    croc::Handle<croc::Animator> jack;
    croc::Handle<croc::SceneObject> mainfor;
    croc::Handle<croc::SceneObject> jackfor;
    croc::Handle<croc::SceneObject> jackcube;
    croc::Handle<croc::SceneObject> jackcube2;
    croc::Handle<croc::SceneObject> jeck1;
    croc::Handle<croc::SceneObject> jeck12;
    croc::Handle<croc::SceneObject> jeckcube2;
    croc::Handle<croc::SceneObject> jeck13;
    croc::Handle<croc::SceneObject> cam1;
    croc::Handle<croc::SceneObject> cam2;
    croc::Handle<croc::SceneObject> cam3;
    croc::Handle<croc::SceneObject> cubecontol;
    croc::Handle<croc::SceneObject> brdgcube;
    croc::Handle<croc::SceneObject> panelpickcube;
    croc::Handle<croc::SceneObject> brdgepanel;
    croc::Handle<croc::SceneObject> brdgepanel2;
    static inline croc::Handle<brdgcons> po;
    croc::Handle<croc::SceneObject> cubepanels;
    croc::Handle<croc::SceneObject> brgefirstcube;
    croc::Handle<croc::SceneObject> pfor;
    croc::Handle<croc::SceneObject> pback;
    croc::Handle<croc::SceneObject> jackf;
    croc::Handle<croc::SceneObject> jackb;
    croc::Handle<croc::SceneObject> blockup;
    croc::Handle<croc::SceneObject> blockdown;
    croc::Handle<croc::AudioSource> v1;
    croc::Handle<croc::AudioSource> v2;
    croc::Handle<croc::AudioSource> v3;

    // Speeds (m/s) and the local coordinates each held direction moves within.
    static constexpr float driveSpeed = 2;
    static constexpr float liftSpeed = 0.5f;
    static constexpr float machineFront = 63;  // Y's local y
    static constexpr float machineRear = -27;
    static constexpr float carrierFront = 11.84f;  // X's local z
    static constexpr float carrierRear = 2;
    static constexpr float liftTop = -0.82f;  // Z's local y
    static constexpr float liftBottom = -1.5f;

    static void describe(croc::TypeBuilder<brdgcons>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    // Held direction buttons: press sets the flag, release clears it and stops the sound.
    void forward() { forw = true; }
    void forwardfalse();
    void back1() { back = true; }
    void backfalse();
    void forward1() { forw1 = true; }
    void forwardfalse1();
    void back2() { back12 = true; }
    void backfalse2();
    void up1() { up = true; }
    void upfalse();
    void down1() { down = true; }
    void downfalse();

    void jackup();
    void scndjack();
    void cams();
    void panel();
    void panelpicked();
    croc::Sequence wait1();

  private:
    void stopDriving();
    void firstJackStop(croc::SceneObject& stop);
    void secondJackStop(croc::SceneObject& stop);
    void liftStop(croc::SceneObject& stop);
    void panelStop(croc::SceneObject& stop);
    void resetLift();

    std::uint32_t jackTag_ = 0;
    std::uint32_t jack1Tag_ = 0;
    std::uint32_t lastjeckTag_ = 0;
    std::uint32_t panelpickTag_ = 0;
};

}  // namespace croc::game
