#pragma once
// thirdpe: the player crocodile's hunting rules, on the crocodile's root object.
// Sets the level's kill target, bites prey that the model has just touched,
// counts kills (each refilling the hunger meter by 0.1), reports the win once,
// runs the water and swimming sounds, the footsteps and the sprint stamina.
//
// A bite needs two contacts: the model's volume (crocanicontrol) meets prey and
// sets `col` for 0.5 s; the root's volume (here) then meets a prey collider,
// hides the prey (the collider's parent), shows its carcass and holds the
// crocodile still for 3 s, after which "bitef" counts the kill.

#include <array>
#include <cstdint>

#include "engine/audio/audio_source.hpp"
#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_layer.hpp"
#include "platform/controls/touch_button.hpp"

namespace croc::game {

class thirdpe : public croc::Behaviour {
  public:
    static inline croc::Handle<thirdpe> th;
    croc::Handle<croc::UiLayer> mobile;
    bool swim = false;
    croc::List<croc::Handle<croc::SceneObject>> civls;
    int kills = 0;
    croc::Handle<croc::Text> valus;
    int a = 0;
    int b = 0;
    static inline bool win1 = false;
    bool win = false;
    croc::Handle<croc::platform::TouchButton> kj;
    bool runq = false;
    croc::Handle<croc::Slider> mainSlider;
    croc::Handle<croc::AudioSource> swim1;
    croc::Handle<croc::AudioSource> walk1;
    croc::Handle<croc::AudioSource> walk2;
    croc::Handle<croc::SceneObject> swim3;
    static inline bool water111 = false;

    static constexpr int carcassCount = 12;

    // The kill target of a level 1 to 10 of environment 1 or 2; 0 for anything else.
    static int killTarget(int environment, int level);

    static void describe(croc::TypeBuilder<thirdpe>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;
    void onTriggerStay(const croc::Contact& contact) override;
    void onTriggerLeave(const croc::Contact& contact) override;

    void posste();
    void bitef();
    void bitoff() {}

  private:
    // The civls entry a prey tag shows, or -1 when the tag is no prey's.
    int carcassOf(std::uint32_t tagId) const;

    std::uint32_t waterTag_ = 0;
    std::array<std::uint32_t, 13> preyTags_{};
};

}  // namespace croc::game
