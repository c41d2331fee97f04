#pragma once
// CRANLVL: holds the level outcome of a crane scene; it has no operations.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"
#include "game/hunt/script_handler.hpp"

namespace croc::game {

class CRANLVL : public croc::Behaviour {
  public:
    croc::Handle<script_handler> a;

    static void describe(croc::TypeBuilder<CRANLVL>& t);
};

}  // namespace croc::game
