/*
 * Connects a behaviour's activation to its hooks and passes delayed calls and sequences to the
 * World's scheduler. Hooks run through World::guarded, and onStarted is only queued here.
 */
#include "engine/scene/behaviour.hpp"

#include <fmt/format.h>

#include "engine/scene/world.hpp"

namespace croc {

void Behaviour::activated() {
    if (created_) return;
    // Set before the hook runs, so an activation from inside onCreated, or a hook that was
    // aborted, does not run it twice.
    created_ = true;
    world().guarded(*this, "created", [&] { onCreated(); });
}

void Behaviour::liveChanged(bool live, bool objectDeactivated) {
    World& w = world();
    if (live) {
        w.guarded(*this, "enabled", [&] { onEnabled(); });
        if (!started_) w.queueStart(*this);
    } else {
        // Disabling the behaviour alone leaves its sequences running; only deactivating the object
        // stops them.
        if (objectDeactivated) w.scheduler().stopSequences(*this);
        if (!w.unloading_) w.guarded(*this, "disabled", [&] { onDisabled(); });
    }
}

// A delayed call to a name the type did not register is an error at the call, never a silent no-op.
int Behaviour::invokable(std::string_view operation) const {
    int index = type().operationIndex(operation);
    if (index < 0) {
        log().engine(fmt::format("{} on '{}': delayed call of '{}', which {} does not register", type().name,
                                 object().path(), operation, type().name));
    }
    return index;
}

void Behaviour::invoke(std::string_view operation, double delay, OpArg arg) {
    int index = invokable(operation);
    // The due time is absolute: at time 10 a delay of 2 gives 12.
    if (index >= 0) world().scheduler().schedule(*this, index, std::move(arg), clock().time() + delay);
}

void Behaviour::invokeRepeating(std::string_view operation, double firstDelay, double interval) {
    int index = invokable(operation);
    if (index >= 0)
        world().scheduler().schedule(*this, index, {}, clock().time() + firstDelay,
                                     interval < 0 ? 0 : interval);
}

void Behaviour::cancelInvokes() {
    // Removes nothing itself; the new number sets earlier calls apart from later ones.
    ++callEpoch_;
}

void Behaviour::startSequence(Sequence sequence, std::string_view name) {
    world().scheduler().startSequence(world(), *this, std::move(sequence), std::string(name));
}

void Behaviour::stopSequences() {
    world().scheduler().stopSequences(*this);
}

Log& Behaviour::log() const {
    return world().log();
}
SettingsStore& Behaviour::settings() const {
    return world().settings();
}
Clock& Behaviour::clock() const {
    return world().clock();
}
Random& Behaviour::random() const {
    return world().random();
}

}  // namespace croc
