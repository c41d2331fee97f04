#pragma once
// scndlevelsc: the spill zone. Every exit of a collider tagged "blocks" from
// its trigger volume fails the level through the level outcome 4 s later
// ("end"), even when the block falls back in.

#include <cstdint>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class script_handler;

class scndlevelsc : public croc::Behaviour {
  public:
    croc::Handle<script_handler> a;

    static constexpr double failDelay = 4;

    static void describe(croc::TypeBuilder<scndlevelsc>& t);

    void onCreated() override;
    void onTriggerLeave(const croc::Contact& contact) override;

    void end();

  private:
    std::uint32_t blocksTag_ = 0;
};

}  // namespace croc::game
