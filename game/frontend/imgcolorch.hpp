#pragma once
// imgcolorch: gives its image a random bright colour every 0.5 s (hue 0..1,
// saturation 1, value 0.5..1, opaque), the first one 0.5 s after it starts.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Image;
}

namespace croc::game {

class imgcolorch : public croc::Behaviour {
  public:
    croc::Handle<croc::Image> imga;

    static constexpr double interval = 0.5;  // seconds of game time

    static void describe(croc::TypeBuilder<imgcolorch>& t);

    void onStarted() override;
    void color();
};

}  // namespace croc::game
