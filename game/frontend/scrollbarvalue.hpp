#pragma once
// scrollbarvalue: scrolls the level panel to the newest open levels during the
// first second after it starts.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Scrollbar;
}

namespace croc::game {

class scrollbarvalue : public croc::Behaviour {
  public:
    static inline croc::Handle<scrollbarvalue> sc;

    static void describe(croc::TypeBuilder<scrollbarvalue>& t);

    void onStarted() override;

    void locks();
    void unlock();

    // The scroll position for an open-level key; negative leaves the bar unchanged.
    static float positionFor(int openLevel);

  private:
    croc::Handle<croc::Scrollbar> bar;
};

}  // namespace croc::game
