/*
 * Turns its object towards the one tagged "Player", and skips the work while the change stamps of
 * both transform chains match those of the last turn.
 */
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
    const croc::SceneObject& target = *player;
    const std::uint64_t playerStamp = target.transform().chainStamp();
    if (facing_ == &target && transform().chainStamp() == ownStamp_ && playerStamp == playerStamp_) return;
    transform().lookAt(target.transform().position());
    facing_ = &target;
    // Read after lookAt, because the turn itself changes this chain; a stamp taken before it would
    // not match next frame.
    ownStamp_ = transform().chainStamp();
    playerStamp_ = playerStamp;
}

}  // namespace croc::game
