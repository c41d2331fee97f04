#pragma once
// loadingfill: a loading bar that fills at 0.2 per second of game time while
// its loading layer is enabled, and drops back to empty whenever it is not.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Image;
class UiLayer;
}  // namespace croc

namespace croc::game {

class loadingfill : public croc::Behaviour {
  public:
    croc::Handle<croc::Image> panelim;  // the bar
    croc::Handle<croc::UiLayer> poi;    // the loading layer it watches

    static constexpr float fillRate = 0.2f;  // per second: full after 5 s

    static void describe(croc::TypeBuilder<loadingfill>& t);

    void onCreated() override;
    void onFrame() override;
};

}  // namespace croc::game
