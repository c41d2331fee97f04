/*
 * Registers the effects' scene fields and starts a particle system when it first goes live.
 */
#include "engine/render/effects.hpp"

namespace croc {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("emission", &ParticleSystem::emission_).field("playOnCreate", &ParticleSystem::playOnCreate_);
}

void ParticleSystem::liveChanged(bool live, bool) {
    // created_ stays set, so a system stopped and later re-enabled does not restart.
    if (!live || created_) return;
    created_ = true;
    if (playOnCreate_) playing_ = true;
}

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& t) {
    t.field("time", &TrailRenderer::time).field("emitting", &TrailRenderer::emitting);
}

}  // namespace croc
