#include "game/racing/nos_play_screen.hpp"

#include "engine/render/effects.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void nosPlayScreen::describe(croc::TypeBuilder<nosPlayScreen>& t) {
    CROC_OPS(t, Onfunc, Offfunc);
    t.expect("an object tagged \"nos\"", [](const nosPlayScreen& n) -> std::optional<std::string> {
        if (n.world().findWithTagFirst("nos") != nullptr) return std::nullopt;
        return std::string("no active scene object is tagged \"nos\": the nitro buttons find no flame");
    });
}

void nosPlayScreen::setFlame(bool on) {
    croc::SceneObject* flame = world().findWithTagFirst("nos");
    if (flame == nullptr) throw croc::MissingReference("no active scene object tagged \"nos\"", nullptr);
    if (croc::ParticleSystem* particles = flame->getComponent<croc::ParticleSystem>())
        particles->setEmission(on);
}

}  // namespace croc::game
