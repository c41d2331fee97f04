#pragma once
// nosPlayScreen: the nitro buttons. `Onfunc` and `Offfunc` switch the emission
// of the flame, the particle system on the object tagged "nos"; an object
// without a particle system is left alone.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class nosPlayScreen : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<nosPlayScreen>& t);

    void Onfunc() { setFlame(true); }
    void Offfunc() { setFlame(false); }

  private:
    void setFlame(bool on);
};

}  // namespace croc::game
