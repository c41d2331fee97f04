#pragma once
// adiconcall: the operation behind a promotion icon. The link is the button's
// argument in the scene; it goes through the engine's opener, which opens
// only http and https links and refuses any other with a log line.

#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class adiconcall : public croc::Behaviour {
  public:
    static void describe(croc::TypeBuilder<adiconcall>& t);

    void adcall(const std::string& url1);
};

}  // namespace croc::game
