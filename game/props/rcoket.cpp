#include "game/props/rcoket.hpp"

#include "engine/scene/reflect.hpp"
#include "engine/scene/world.hpp"

namespace croc::game {

void RocketLauncher::describe(croc::TypeBuilder<RocketLauncher>& t) {
    CROC_FIELDS(t, MissileBarrel, fireRate, fireTime);
    CROC_OPS(t, Func);
}

// The launcher shows the template itself, so only an inactive ancestor keeps it from running.
std::optional<std::string> RocketLauncher::templateProblem() const {
    const croc::SceneObject* missile = MissileBarrel.get();
    if (missile == nullptr) return "MissileBarrel is not set: the launcher has nothing to fire";
    for (const croc::SceneObject* p = missile->parent(); p != nullptr; p = p->parent())
        if (!p->activeSelf()) return std::nullopt;
    return "MissileBarrel '" + missile->path() +
           "' is not under an inactive holder: the template runs its own behaviours and may be gone "
           "before the next copy";
}

void RocketLauncher::onCreated() {
    MissileBarrel->setActive(true);
}

void RocketLauncher::onStarted() {
    startSequence(Func(), "Func");
}

// A copy every `interval` for as long as the launcher runs; a fault (the template
// gone) ends the sequence, and with it the launches.
croc::Sequence RocketLauncher::Func() {
    for (;;) {
        co_await croc::wait(interval);
        world().instantiate(*MissileBarrel, launch_, croc::Quat{1, 0, 0, 0});
    }
}

}  // namespace croc::game
