#pragma once
// onoff_script: blinks its object's renderer, 0.5 s off then 0.5 s on, from
// the frame it starts; the first `showGogo` hides the object.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Renderer;
}

namespace croc::game {

class onoff_script : public croc::Behaviour {
  public:
    static constexpr double interval = 0.5;  // seconds of game time

    static void describe(croc::TypeBuilder<onoff_script>& t);

    void onStarted() override;
    void showGogo();

    bool hidden() const { return shaomao; }

  private:
    // Registered so scripts and `dump` can read them; the scene does not set them.
    bool shaomao = false;  // the object is hidden and shows next
    croc::Handle<croc::Renderer> rendering;
};

}  // namespace croc::game
