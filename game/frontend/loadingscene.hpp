#pragma once
// loadingscene: leaves the loading scene for the menu scene (build index 1)
// 6 s of game time after it starts.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class loadingscene : public croc::Behaviour {
  public:
    static constexpr double delay = 6;   // seconds of game time
    static constexpr int menuScene = 1;  // build index of the menu scene

    static void describe(croc::TypeBuilder<loadingscene>& t);

    void onStarted() override;
    void success();
};

}  // namespace croc::game
