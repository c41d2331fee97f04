#pragma once
// native: a slot for native ads; its three button operations do nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class native : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<native>& t);

    void native1();
    void native2();
    void native3();
};

}  // namespace croc::game
