/*
 * Toggles two particle systems together, with the rain's state deciding for both.
 */
#include "game/parking/raining.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void raining::describe(croc::TypeBuilder<raining>& t) {
    CROC_FIELDS(t, rain1, bounce1);
    CROC_OPS(t, rain);
}

void raining::rain() {
    croc::ParticleSystem& drops = *rain1;
    croc::ParticleSystem& splashes = *bounce1;
    const bool on = !drops.isEmitting();
    drops.setEmission(on);
    // Splashes take the rain's new state instead of flipping their own, so the two cannot drift
    // apart here.
    splashes.setEmission(on);
}

}  // namespace croc::game
