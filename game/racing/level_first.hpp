#pragma once
// LevelFirst: mode buttons of the race menu that do nothing.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class LevelFirst : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<LevelFirst>& t);

    void classic() {}
    void knockout() {}
    void timetrial() {}
    void OneOne() {}
};

}  // namespace croc::game
