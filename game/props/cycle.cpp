/*
 * Moves the shown place one step round a ring, with the objects' active flags as the only state.
 */
#include "game/props/cycle.hpp"

namespace croc::game {

void advanceRing(std::initializer_list<croc::Handle<croc::SceneObject>*> ring) {
    for (auto it = ring.begin(); it != ring.end(); ++it) {
        croc::Handle<croc::SceneObject>& current = **it;
        if (!current->activeInHierarchy()) continue;
        current->setActive(false);
        auto next = it + 1 == ring.end() ? ring.begin() : it + 1;
        (**next)->setActive(true);
        // Without this return the loop would reach the object just shown, find it active and pass
        // the turn on again.
        return;
    }
}

}  // namespace croc::game
