/*
 * Both button operations go through one helper, which looks up the flame on each press instead of
 * keeping a handle to it.
 */
#include "game/racing/nos_play_screen.hpp"

#include "engine/render/effects.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/brdgcons.hpp"

namespace croc::game {

void nosPlayScreen::describe(croc::TypeBuilder<nosPlayScreen>& t) {
    CROC_OPS(t, Onfunc, Offfunc);
    t.expect("the flame tagged \"nos\"",
             [](const nosPlayScreen& n) { return missingTags(n.world(), {"nos"}); });
}

void nosPlayScreen::setFlame(bool on) {
    croc::SceneObject* flame = world().findWithTagFirst("nos");
    // The lookup finds active objects only, so a flame that is switched off ends here too.
    if (flame == nullptr) throw croc::MissingReference("no active scene object tagged \"nos\"", nullptr);
    if (croc::ParticleSystem* particles = flame->getComponent<croc::ParticleSystem>())
        particles->setEmission(on);
}

}  // namespace croc::game
