/*
 * Sends the four mode buttons through show, which differs between them only in the three objects
 * it is handed. The click is heard when SoundOnOff is 0, so zero is the "on" value; the panels
 * appear either way.
 */
#include "game/racing/animtr.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/state/keys.hpp"

namespace croc::game {

void Animtr::describe(croc::TypeBuilder<Animtr>& t) {
    CROC_FIELDS(t, c1, c2, c3, k1, k2, k3, t1, t2, t3, o1, o2, o3, button);
    CROC_OPS(t, classic, knockout, tim, one);
}

void Animtr::show(const croc::Handle<croc::SceneObject>& a, const croc::Handle<croc::SceneObject>& b,
                  const croc::Handle<croc::SceneObject>& c) {
    if (settings().get(keys::SoundOnOff) == 0) button->play();
    a->setActive(true);
    b->setActive(true);
    c->setActive(true);
}

}  // namespace croc::game
