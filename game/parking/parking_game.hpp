#pragma once
// game: the parking spot and its end screen. A collider tagged "parkingtag"
// entering the spot's trigger volume hides the driving controls and runs
// `WinCan`: the end screen shows its completion picture and next button, the
// game freezes behind it (time scale 0.0001) and `LevelNumber` moves on by one
// up to 20. A level wins once: a car with several "parkingtag" colliders
// advances one level. `EndCan` shows the loss screen; only a scene binding runs it.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

// Registered as "game"; the C++ name cannot be the game's namespace.
class ParkingGame : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> RccCanvas;
    croc::Handle<croc::UiLayer> EndCanvas;
    croc::Handle<croc::SceneObject> tryBtn;
    croc::Handle<croc::SceneObject> nextBtn;
    croc::Handle<croc::SceneObject> imageFailed;
    croc::Handle<croc::SceneObject> imageComplete;
    bool Ads = true;

    static constexpr float winTimeScale = 0.0001f;
    static constexpr int lastLevel = 20;

    static void describe(croc::TypeBuilder<ParkingGame>& t);

    void onCreated() override;
    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;

    void WinCan();
    void EndCan();

  private:
    void showEndScreen(bool won);

    std::uint32_t parkingTag_ = 0;
    bool won_ = false;  // this level's win has run
};

}  // namespace croc::game
