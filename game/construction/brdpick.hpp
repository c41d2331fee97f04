#pragma once
// brdpick: the lift's pick-up of the deck panel. Meeting "panelpick2" shows the
// panel on the lift, hides the one at the pick-up place and tells brdgcons.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class brdpick : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> brdgepane1;
    croc::Handle<croc::SceneObject> brdgepanel2;

    static void describe(croc::TypeBuilder<brdpick>& t);

    void onCreated() override;
    void onTriggerEnter(const croc::Contact& contact) override;

  private:
    std::uint32_t panelpick2Tag_ = 0;
};

}  // namespace croc::game
