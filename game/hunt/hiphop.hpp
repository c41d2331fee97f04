#pragma once
// hiphop: an idle person (dancing, say) who stays put until the crocodile
// reaches it, then switches on its navigation agent and its agent_script.

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc {
class Animator;
class NavAgent;
}  // namespace croc

namespace croc::game {

class hiphop : public croc::Behaviour {
  public:
    croc::Handle<croc::NavAgent> agent;     // taken from its own object when started
    croc::Handle<croc::Animator> animator;  // taken from its own object when started

    static void describe(croc::TypeBuilder<hiphop>& t);

    void onStarted() override;
    void onTriggerEnter(const croc::Contact& contact) override;
};

}  // namespace croc::game
