#pragma once
// blocksc: carries the operation `win`, bound in the scene, that does nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class blocksc : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<blocksc>& t);

    void win() {}
};

}  // namespace croc::game
