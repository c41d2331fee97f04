#pragma once
// Props a scene places that do nothing. wrack and crashed sit on wrecks the
// player's vehicle may hit; such a hit has no effect, so neither hooks into
// collisions. EndingCube carries the two layers of an end screen it never shows.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "engine/ui/ui_layer.hpp"

namespace croc::game {

class EndingCube : public croc::Behaviour {
  public:
    croc::Handle<croc::UiLayer> RccCanvas;  // not used by any operation
    croc::Handle<croc::UiLayer> EndCanvas;  // not used by any operation

    static void describe(croc::TypeBuilder<EndingCube>& t);
};

class wrack : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<wrack>& t);
};

class crashed : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<crashed>& t);
};

}  // namespace croc::game
