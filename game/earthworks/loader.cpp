/*
 * Swaps a scene from crane to loader by switching six objects, then ends the crane's slewing. The
 * swaps come first and need nothing from the crane, so returning early on an empty `crancon2::sou`
 * leaves the hand-over already complete.
 */
#include "game/earthworks/loader.hpp"

#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"
#include "game/construction/crancon2.hpp"
#include "game/earthworks/lvlrestri.hpp"
#include "game/hunt/script_handler.hpp"

namespace croc::game {

void loader::describe(croc::TypeBuilder<loader>& t) {
    CROC_FIELDS(t, rock1, rock2, rock3, a, b, clay, roc1, roc2, roc3, machine, machinecam, crancontrol,
                machinebefore, rcccanvas, krncam);
    CROC_OPS(t, load);
    // These are the six objects that `load` dereferences without a test, so an unset one has to be
    // caught here. The other registered fields play no part in `load` and may stay empty.
    t.expect("the hand-over's objects are set", [](const loader& l) {
        return unsetObjects({{l.machine, "machine"},
                             {l.machinecam, "machinecam"},
                             {l.crancontrol, "crancontrol"},
                             {l.machinebefore, "machinebefore"},
                             {l.rcccanvas, "rcccanvas"},
                             {l.krncam, "krncam"}});
    });
}

void loader::load() {
    machine->setActive(true);
    machinecam->setActive(true);
    crancontrol->setActive(false);
    rcccanvas->setActive(true);
    machinebefore->setActive(false);
    krncam->setActive(false);
    // The crane is reached through a class-wide handle, not a field of this object, so it is
    // tested on each press.
    if (!crancon2::sou) {
        log().engine("loader.load: no crancon2 in the scene, no crane slewing to stop");
        return;
    }
    // Each stop on its own, so a crane without its sound still lets go of both buttons.
    crancon2& crane = *crancon2::sou;
    world().guarded(crane, "rightfalse", [&] { crane.rightfalse(); });
    world().guarded(crane, "leftfalse", [&] { crane.leftfalse(); });
}

}  // namespace croc::game
