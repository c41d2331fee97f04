#pragma once
// Behaviour: a script component of the game. A behaviour overrides only the
// hooks it needs; the engine keeps one list per hook, so a hook a type does not
// override costs nothing.
//
// Lifecycle, in order:
//   onCreated    once, when its object first exists active in the hierarchy
//                (scene load, copy, or a later activation); even when disabled.
//   onEnabled    each time it becomes enabled on an object active in the hierarchy.
//   onStarted    once, before its first onFrame, only while enabled.
//   onPhysicsStep, contact events, onFrame, onAfterFrame: see World's frame order.
//   onDisabled   each time it stops being enabled and active (disable, deactivation,
//                destruction). A scene unload sends none.
// Every hook and operation runs under the engine's fault containment: a
// missing reference or an index past a list's end aborts only that call.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/op_arg.hpp"
#include "engine/time/sequence.hpp"

namespace croc {

struct Contact;
template <class T>
class TypeBuilder;  // a behaviour's `static void describe(TypeBuilder<T>&)` registers it
class Log;
class SettingsStore;
class Clock;
class Random;

class Behaviour : public Component {
  public:
    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onDisabled() {}
    virtual void onStarted() {}
    virtual void onFrame() {}
    virtual void onAfterFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onTriggerEnter(const Contact&) {}
    virtual void onTriggerStay(const Contact&) {}
    virtual void onTriggerLeave(const Contact&) {}
    virtual void onCollisionEnter(const Contact&) {}

    // Delayed calls of this behaviour's own registered operations, in game time.
    void invoke(std::string_view operation, double delay, OpArg arg = {});
    void invokeRepeating(std::string_view operation, double firstDelay, double interval);
    void cancelInvokes();  // drops every pending call of this behaviour, repeats included
    // Runs `sequence` now up to its first wait; it goes on in the sequence pass.
    void startSequence(Sequence sequence, std::string_view name = "sequence");
    void stopSequences();

    // Short ways to the World's services.
    Log& log() const;
    SettingsStore& settings() const;
    Clock& clock() const;
    Random& random() const;
    // Scaled frame time (the fixed step inside onPhysicsStep); completed by world.hpp.
    inline float deltaTime() const;

    bool started() const { return started_; }  // true from the start for a type without onStarted
    std::uint32_t callEpoch() const { return callEpoch_; }

  protected:
    void liveChanged(bool live, bool objectDeactivated) override;
    void activated() override;

  private:
    friend class World;
    int invokable(std::string_view operation) const;

    bool created_ = false;
    bool started_ = false;
    bool queuedStart_ = false;
    std::uint32_t callEpoch_ = 0;
    std::uint32_t listSlot_[3] = {~0u, ~0u, ~0u};  // position in the World's per-hook lists
};

}  // namespace croc
