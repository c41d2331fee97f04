#pragma once
// raining: the rain switch. `rain` turns the rain and its splashes off when
// the rain is emitting, and both on otherwise.

#include "engine/render/effects.hpp"
#include "engine/scene/behaviour.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_builder.hpp"

namespace croc::game {

class raining : public croc::Behaviour {
  public:
    croc::Handle<croc::ParticleSystem> rain1;
    croc::Handle<croc::ParticleSystem> bounce1;

    static void describe(croc::TypeBuilder<raining>& t);

    void rain();
};

}  // namespace croc::game
