#pragma once
// briefing: the panel that tells the player what a level asks. `close` hides
// the panel and runs `onClose` (what the level starts once the player has read
// it, a level camera for one).

#include "engine/core/list.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/binding.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class UiLayer;
}  // namespace croc

namespace croc::game {

class briefing : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> panel;
    croc::List<croc::Binding> onClose;

    static void describe(croc::TypeBuilder<briefing>& t);

    void close();
};

}  // namespace croc::game
