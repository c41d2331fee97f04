/*
 * Starts a sound, an effect and a popup whenever its object is enabled, and books settle to end
 * the last two after showFor seconds. Each reference is tested before use, so an unset one is
 * skipped.
 */
#include "game/hunt/bite_cue.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void BiteCue::describe(croc::TypeBuilder<BiteCue>& t) {
    CROC_FIELDS(t, sound, effect, popup, showFor);
    CROC_OPS(t, settle);
    t.expect("showFor of 0 or more", [](const BiteCue& c) -> std::optional<std::string> {
        if (c.showFor >= 0) return std::nullopt;
        return "showFor is below 0: the effect and the popup would never show";
    });
}

void BiteCue::onEnabled() {
    if (croc::AudioSource* s = sound.get()) s->play();
    if (croc::ParticleSystem* e = effect.get()) e->play();
    if (croc::SceneObject* p = popup.get()) p->setActive(true);
    invoke("settle", showFor);
}

// The sound is not stopped here; it runs to its own end.
void BiteCue::settle() {
    if (croc::ParticleSystem* e = effect.get()) e->stop();
    if (croc::SceneObject* p = popup.get()) p->setActive(false);
}

}  // namespace croc::game
