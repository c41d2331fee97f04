#include "game/hunt/light.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void LIGHT::describe(croc::TypeBuilder<LIGHT>& t) {
    CROC_FIELDS(t, player);
}

void LIGHT::onStarted() {
    player = world().findWithTagFirst("Player");
}

void LIGHT::onFrame() {
    transform().lookAt(player->transform().position());
}

}  // namespace croc::game
