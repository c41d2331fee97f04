#pragma once
// crocanicontrol: the crocodile model's animation behaviour. Drives the
// animation parameters ("bite", "death", "Blend", "swim"), notes a contact of
// the model's volume with prey (`col`, for 0.5 s), and carries the two values
// the third-person controller shares with the game: the movement amount it
// writes (`ani1`) and the bite-in-progress flag it reads (`enemykil`).

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/anim/animator.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"
#include "platform/controller/controller_hooks.hpp"

namespace croc::game {

// The 13 tags of what the crocodile may eat, in the order the bite tests them.
inline constexpr std::array<std::string_view, 13> preyTags = {
    "civil1", "civil2", "civil3", "civil4", "civil5", "civil6", "chicken",
    "horse",  "stag",   "cow",    "sheep",  "goat",   "zebra"};

class crocanicontrol : public croc::Behaviour, public croc::platform::ControllerHooks {
  public:
    float ani1 = 0;
    static inline croc::Handle<crocanicontrol> cro;
    croc::Handle<croc::Animator> animator;
    bool enemykil = false;
    bool col = false;

    static void describe(croc::TypeBuilder<crocanicontrol>& t);

    void onCreated() override;
    void onStarted() override;
    void onFrame() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void bite1();
    void bite1false();
    void death();
    void deathoff();
    void collides();
    void enemykilloff() { enemykil = false; }
    void coloff() { col = false; }

    // The controller's hooks.
    void setMovementAmount(float amount) override { ani1 = amount; }
    bool biteInProgress() const override { return enemykil; }

  private:
    std::array<std::uint32_t, 13> preyTags_{};
    int blendSlot_ = -1;  // "Blend" and "swim" are set every frame: looked up once, at start
    int swimSlot_ = -1;
};

}  // namespace croc::game
