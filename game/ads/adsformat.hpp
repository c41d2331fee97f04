#pragma once
// adsformat: a slot for an ad format; it does nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class adsformat : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<adsformat>& t);
};

}  // namespace croc::game
