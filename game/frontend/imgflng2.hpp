#pragma once
// imgflng2: the second loading animation. While its layer is enabled, the
// first image fills by a fixed 0.08 a frame (full after 13 frames at any frame
// rate), then the second at 0.8 per second of game time; both drop to empty
// whenever the layer is disabled.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Image;
class UiLayer;
}  // namespace croc

namespace croc::game {

class imgflng2 : public croc::Behaviour {
  public:
    croc::Handle<croc::Image> panelim;
    croc::Handle<croc::Image> img2;
    croc::Handle<croc::UiLayer> poi;  // the layer watched

    static inline croc::Handle<imgflng2> aka;

    static constexpr float stepPerFrame = 0.08f;
    static constexpr float fillRate = 0.8f;  // per second, for img2

    static void describe(croc::TypeBuilder<imgflng2>& t);

    void onCreated() override;
    void onFrame() override;
};

}  // namespace croc::game
