#pragma once
// btnimagescrp: shows a button's pressed picture for 0.5 s. `ondown` sets the
// pressed picture and schedules `onup`, which puts the normal one back.

#include <memory>

#include "engine/render/render_assets.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Button;
}

namespace croc::game {

class btnimagescrp : public croc::Behaviour {
  public:
    croc::Handle<croc::Button> a;
    std::shared_ptr<croc::Sprite> image1;  // normal picture
    std::shared_ptr<croc::Sprite> imag2;   // pressed picture

    static constexpr double pressedTime = 0.5;  // seconds of game time

    static void describe(croc::TypeBuilder<btnimagescrp>& t);

    void ondown();
    void onup();
};

}  // namespace croc::game
