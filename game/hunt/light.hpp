#pragma once
// LIGHT: turns its object to face the crocodile every frame.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class LIGHT : public croc::Behaviour {
  public:
    croc::Handle<croc::SceneObject> player;  // the object tagged "Player", found when started

    static void describe(croc::TypeBuilder<LIGHT>& t);

    void onStarted() override;
    void onFrame() override;

  private:
    // The chains' latest changes when it last turned: while neither the lamp's nor the
    // crocodile's chain has changed since, it already faces the crocodile.
    const croc::SceneObject* facing_ = nullptr;
    std::uint64_t ownStamp_ = 0;
    std::uint64_t playerStamp_ = 0;
};

}  // namespace croc::game
