#pragma once
// AdsScript: the splash. It sets normal speed when started and, 3 s of game
// time later, shows the banner and loads the scene with build index 1 (the
// menu scene).

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class AdsScript : public croc::Behaviour {
  public:
    static constexpr double splashSeconds = 3;
    static constexpr int menuBuildIndex = 1;

    static void describe(croc::TypeBuilder<AdsScript>& t);

    void onStarted() override;

    void leave();  // delayed: the splash's leave step
};

}  // namespace croc::game
