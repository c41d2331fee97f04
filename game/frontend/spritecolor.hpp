#pragma once
// spritecolor: tints its own renderer's material with `var` when an object
// tagged "Player" enters its trigger volume. Nothing reverses the tint.

#include <cstdint>

#include "engine/core/math.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class spritecolor : public croc::Behaviour {
  public:
    croc::Color var{0, 0, 0, 0};  // transparent black unless the scene sets it

    static void describe(croc::TypeBuilder<spritecolor>& t);

    void onCreated() override;
    void onTriggerEnter(const croc::Contact& contact) override;

  private:
    std::uint32_t playerTag_ = 0;
};

}  // namespace croc::game
