/*
 * Runs a controller's state machine for one object and holds the bindings that its events call.
 * Attaching the component or setting a controller binds the events, then copies the parameters and
 * enters the default state; from there each advance moves the state time, fires due events, takes
 * at most one transition and applies the pose. Because parameters are copied, animators that share
 * one controller keep separate values. Bindings are found by event slot. Events run game code that
 * may change the animator during a step, so every state entry raises an epoch counter, which the
 * stepping code compares before it goes on.
 */
#include "engine/anim/animator.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/anim.hpp"
#include "engine/core/errors.hpp"
#include "engine/core/list.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/read_context.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {

// The state name is returned by reference, so the empty answer needs a string that outlives the
// call.
const std::string noState;
constexpr const char* selfId = "animator:self";
constexpr int maxLoopsPerStep = 64;  // events of a very short looping state in one long frame

std::string eventLabel(const AnimatorController& c, const AnimatorState& s, const AnimatorEvent& e) {
    return fmt::format("event at {} s of state '{}' of controller '{}'", e.time, s.name, c.name);
}

// Maps time in a state to a time within its keys. With a duration of 2 and a time of 5, a looping
// state samples at 1 and any other holds its end at 2. The first test also keeps fmod from
// dividing by zero.
float sampleTime(const AnimatorState& s, float time) {
    if (s.duration <= 0) return 0;
    if (!s.loop) return std::min(time, s.duration);
    return std::fmod(time, s.duration);
}

// The states of `animator`'s controller that a model it drives has no clip for: the models
// of the renderers on its object and below, up to objects with an animator of their own.
std::optional<std::string> statesWithoutClips(const Animator& animator) {
    const auto& controller = animator.controller();
    if (!controller) return std::nullopt;
    std::string missing;
    walkSubtree(animator.object(), [&](const SceneObject& o) {
        // An animator further down drives its own models, so its whole subtree is left out. The
        // starting object is exempt from the test, as it carries this animator itself.
        if (&o != &animator.object() && o.getComponent<Animator>() != nullptr) return Walk::SkipChildren;
        for (const auto& c : o.components()) {
            const auto* renderer = dynamic_cast<const Renderer*>(c.get());
            if (renderer == nullptr || !renderer->drawsModel()) continue;
            const Model& model = *renderer->model();
            for (const AnimatorState& s : controller->states)
                if (model.clipIndex(s.name) < 0)
                    missing += fmt::format("{}model '{}' has no clip '{}' for state '{}' of controller '{}'",
                                           missing.empty() ? "" : "; ", model.name, s.name, s.name,
                                           controller->name);
        }
        return Walk::Continue;
    });
    if (missing.empty()) return std::nullopt;
    return missing;
}

}  // namespace

void FieldTraits<AnimatorControllerRef>::read(AnimatorControllerRef& v, const nlohmann::json& j,
                                              ReadContext& ctx) {
    FieldTraits<std::shared_ptr<AnimatorController>>::read(v.asset, j, ctx);
    // One binding per event is made up front, so every slot is a valid index even while the events
    // on the animator's own object are still unbound.
    v.bindings.assign(v.asset ? static_cast<std::size_t>(v.asset->eventCount) : 0, Binding{});
    if (!v.asset) return;
    for (const auto& s : v.asset->states) {
        for (const auto& e : s.events) {
            if (!e.hasTarget) continue;  // bound to the animator's own object once it is attached
            try {
                fields::read(v.bindings[static_cast<std::size_t>(e.slot)], *e.binding, ctx);
            } catch (const DataError& err) {
                // The label names the controller, state and time of the event. Here a bad binding
                // fails the read, whereas setController logs it and carries on.
                throw DataError(fmt::format("{}: {}", eventLabel(*v.asset, s, e), err.what()));
            }
        }
    }
}

void FieldTraits<AnimatorControllerRef>::write(const AnimatorControllerRef& v, nlohmann::json& out) {
    FieldTraits<std::shared_ptr<AnimatorController>>::write(v.asset, out);
}

void Animator::describe(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller_).field("speed", &Animator::speed);
    t.expect("a clip in each model it drives for every state", &statesWithoutClips);
}

// Events with a target were bound when the field was read; those on the animator's own object have
// to wait until there is an object to bind to.
void Animator::attached() {
    bindOwnEvents();
    reset();
}

void Animator::setController(std::shared_ptr<AnimatorController> controller) {
    controller_.asset = std::move(controller);
    // Clearing before the resize makes every slot start out empty, so no binding of the previous
    // controller survives under the same slot number.
    controller_.bindings.clear();
    if (const auto& c = controller_.asset) {
        controller_.bindings.resize(static_cast<std::size_t>(c->eventCount));
        ReadContext ctx(world(), nullptr);
        for (const auto& s : c->states) {
            for (const auto& e : s.events) {
                if (!e.hasTarget) continue;
                try {
                    fields::read(controller_.bindings[static_cast<std::size_t>(e.slot)], *e.binding, ctx);
                } catch (const DataError& err) {
                    world().log().engine(fmt::format("Animator on '{}': {}: {}", object().path(),
                                                     eventLabel(*c, s, e), err.what()));
                }
            }
        }
    }
    bindOwnEvents();
    reset();
}

// Events without a target call a behaviour on this animator's own object.
void Animator::bindOwnEvents() {
    const auto& c = controller_.asset;
    if (!c) return;
    // When bindings were already read for this controller the size matches, and the resize leaves
    // them as they are.
    controller_.bindings.resize(static_cast<std::size_t>(c->eventCount));
    ReadContext ctx(world(), nullptr);
    ctx.addId(selfId, object());
    for (const auto& s : c->states) {
        for (const auto& e : s.events) {
            if (e.hasTarget) continue;
            Binding& b = controller_.bindings[static_cast<std::size_t>(e.slot)];
            // The event's JSON is shared by all animators using this controller, so the target is
            // added to a copy.
            nlohmann::json own = *e.binding;
            own["target"] = std::string("#") + selfId;
            try {
                fields::read(b, own, ctx);
            } catch (const DataError& err) {
                // Drops whatever the failed read may have written into the slot; the remaining
                // events are still bound.
                b = Binding{};
                world().log().engine(fmt::format("Animator on '{}': {}: {}", object().path(),
                                                 eventLabel(*c, s, e), err.what()));
            }
        }
    }
}

// Starts over with the controller's defaults. Parameters made on the fly by set are dropped, so
// slots obtained for them no longer hold. Without a controller the state stays -1, on which
// advance does nothing.
void Animator::reset() {
    const auto& c = controller_.asset;
    parameters_ = c ? c->parameters : std::vector<AnimatorParameter>{};
    state_ = -1;
    if (c && !c->states.empty()) enter(c->defaultState);
}

void Animator::liveChanged(bool live, bool) {
    if (!live) return;
    if (AnimationSystem* system = world().system<AnimationSystem>()) system->add(*this);
}

// ---- parameters -----------------------------------------------------------

AnimatorParameter* Animator::parameter(std::string_view name) {
    for (auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::parameter(std::string_view name) const {
    for (const auto& p : parameters_)
        if (p.name == name) return &p;
    return nullptr;
}

// An existing parameter keeps its kind whatever setter is used: setFloat with 2.5 on an integer
// parameter stores 2.5, and getInteger then cuts it to 2.
void Animator::set(std::string_view name, ParamKind kind, float value) {
    if (AnimatorParameter* p = parameter(name)) {
        p->value = value;
    } else {
        // New parameters go at the end, because transition conditions address the controller's own
        // ones by index.
        parameters_.push_back({std::string(name), kind, value});
    }
}

int Animator::parameterSlot(std::string_view name, ParamKind kind) {
    if (parameter(name) == nullptr) set(name, kind, 0);
    // Looked up afresh after the set, since adding a parameter can move the vector's storage and
    // leave an earlier pointer dangling.
    return static_cast<int>(parameter(name) - parameters_.data());
}

void Animator::setFloatAt(int slot, float value) {
    // Checks the range only. Ask for the slot again after setController, as the same number may
    // then stand for another parameter.
    if (slot < 0 || static_cast<std::size_t>(slot) >= parameters_.size())
        throwIndex(this, slot, parameters_.size());
    parameters_[static_cast<std::size_t>(slot)].value = value;
}

void Animator::setBool(std::string_view name, bool value) {
    set(name, ParamKind::Bool, value ? 1 : 0);
}
bool Animator::getBool(std::string_view name) const {
    const auto* p = parameter(name);
    return p != nullptr && p->value != 0;
}
void Animator::setFloat(std::string_view name, float value) {
    set(name, ParamKind::Float, value);
}
float Animator::getFloat(std::string_view name) const {
    const auto* p = parameter(name);
    return p != nullptr ? p->value : 0.0f;
}
// Stored as a float, which is exact for whole numbers up to 16777216; 16777217 would come back as
// 16777216.
void Animator::setInteger(std::string_view name, int value) {
    set(name, ParamKind::Int, static_cast<float>(value));
}
int Animator::getInteger(std::string_view name) const {
    const auto* p = parameter(name);
    return p != nullptr ? static_cast<int>(p->value) : 0;
}
// The value stays 1 over any number of frames until a transition that tests the trigger is taken
// or resetTrigger clears it.
void Animator::setTrigger(std::string_view name) {
    set(name, ParamKind::Trigger, 1);
}
void Animator::resetTrigger(std::string_view name) {
    set(name, ParamKind::Trigger, 0);
}

// ---- states ---------------------------------------------------------------

const std::string& Animator::currentStateName(int layer) const {
    if (layer != 0 || state_ < 0 || !controller_.asset) return noState;
    return controller_.asset->states[static_cast<std::size_t>(state_)].name;
}

bool Animator::isInState(std::string_view name) const {
    // The index test makes an empty name answer false when there is no state, although
    // currentStateName then returns an empty string.
    return state_ >= 0 && currentStateName() == name;
}

float Animator::normalizedTime() const {
    if (state_ < 0 || !controller_.asset) return 0;
    float d = controller_.asset->states[static_cast<std::size_t>(state_)].duration;
    // With a duration of 2, a time of 3 gives 1.5. A state without duration counts as finished
    // from the start.
    return d > 0 ? stateTime_ / d : 1.0f;
}

// Playing the current state restarts it. Its events at time 0 fire in the next advance, not during
// this call.
bool Animator::play(std::string_view state) {
    int index = controller_.asset ? controller_.asset->stateIndex(state) : -1;
    if (index < 0) return false;
    enter(index);
    return true;
}

void Animator::enter(int state) {
    state_ = state;
    stateTime_ = 0;
    fresh_ = true;
    // Raised even when the same state is entered again, a change that comparing state indices
    // would miss.
    ++epoch_;
}

void Animator::advance(float dt) {
    const AnimatorController* c = controller_.asset.get();
    if (c == nullptr || state_ < 0) return;
    const AnimatorState& s = c->states[static_cast<std::size_t>(state_)];
    const float from = stateTime_;
    // Time never runs backwards: a negative speed holds it still. The event window and the exit
    // test both rely on to being no less than from.
    const float to = from + std::max(0.0f, dt * speed * s.speed);
    const bool inclusive = fresh_;
    // Time and flag are stored before any event fires, so that game code sees the new time and a
    // state it enters is not overwritten afterwards.
    stateTime_ = to;
    fresh_ = false;
    std::shared_ptr<AnimatorController> held;  // only events run game code, which may replace it
    if (!s.events.empty()) {
        held = controller_.asset;
        const std::uint32_t epoch = epoch_;
        fireEvents(s, from, to, inclusive);
        // Stops when an event entered a state, disabled the animator or swapped the controller.
        // The pointer is compared too, because setting a null controller clears the state without
        // raising the epoch.
        if (epoch != epoch_ || !isActiveAndEnabled() || controller_.asset.get() != c) return;
    }
    if (int t = chooseTransition(from, to); t >= 0) {
        const AnimatorTransition& tr = c->transitions[static_cast<std::size_t>(t)];
        for (const auto& cond : tr.conditions)
            if (c->parameters[static_cast<std::size_t>(cond.parameter)].kind == ParamKind::Trigger)
                parameters_[static_cast<std::size_t>(cond.parameter)].value = 0;
        enter(tr.to);
    }
    // Fetched again because a transition may have changed the state. The new state then shows its
    // pose at time 0 in this same step, and time left over from the old one is not carried across.
    const AnimatorState& now = c->states[static_cast<std::size_t>(state_)];
    if (!now.pose.empty()) now.pose.apply(transform(), sampleTime(now, stateTime_));
}

void Animator::fireEvents(const AnimatorState& s, float from, float to, bool inclusive) {
    if (s.events.empty()) return;
    const std::uint32_t epoch = epoch_;
    // The window leaves out its start so that an event on a step boundary fires once. Stepping 0,
    // 0.25, 0.5, 0.75, an event at 0.5 fires in the second step only. The first step after entry
    // includes its start, or events at time 0 would be lost.
    auto due = [&](float at) { return (inclusive ? at >= from : at > from) && at <= to; };
    auto fire = [&](const AnimatorEvent& e) {
        // Looked up by slot rather than by position, since a state's events are sorted by time
        // after the slots are given out.
        const Binding& b = controller_.bindings[static_cast<std::size_t>(e.slot)];
        if (b.operation >= 0) b.invoke(world());
        return epoch == epoch_ && isActiveAndEnabled();  // go on unless the event changed the state
    };
    // A looping state without duration is handled here as well, which keeps the divisions below
    // from dividing by zero.
    if (!s.loop || s.duration <= 0) {
        for (const auto& e : s.events)
            if (due(e.time) && !fire(e)) return;
        return;
    }
    // Visits each loop the step touches. With a duration of 1, an event at 0.25 and a step from
    // 0.9 to 2.3, loops 0 to 2 are tried and the event fires at 1.25 and 2.25.
    const auto first = static_cast<long long>(std::floor(from / s.duration));
    // The cap bounds the work of one step. Events in loops past it are not fired, while the state
    // time still moves on in full.
    const auto last = std::min(static_cast<long long>(std::floor(to / s.duration)), first + maxLoopsPerStep);
    for (long long k = first; k <= last; ++k) {
        const float base = static_cast<float>(k) * s.duration;
        for (const auto& e : s.events)
            if (due(base + e.time) && !fire(e)) return;
    }
}

bool Animator::holds(const AnimatorTransition& t, float from, float to) const {
    if (t.exitTime) {
        const AnimatorState& s = controller_.asset->states[static_cast<std::size_t>(state_)];
        // A looping state ends only in the step that crosses a loop boundary: with a duration of
        // 2, going from 1.9 to 2.1 counts and from 2.1 to 2.3 does not. If the conditions fail in
        // that step, the transition waits for the next boundary. A state that does not loop stays
        // ended.
        const bool ended = s.duration <= 0 ? true
                           : s.loop        ? std::floor(from / s.duration) < std::floor(to / s.duration)
                                           : to >= s.duration;
        if (!ended) return false;
    }
    // All conditions must hold. An empty list passes, which leaves the exit time as the only
    // requirement.
    for (const auto& cond : t.conditions) {
        const float v = parameters_[static_cast<std::size_t>(cond.parameter)].value;
        bool ok = false;
        switch (cond.test) {
            case AnimatorCondition::Test::Equals:
                ok = v == cond.value;
                break;
            case AnimatorCondition::Test::NotEquals:
                ok = v != cond.value;
                break;
            case AnimatorCondition::Test::Greater:
                ok = v > cond.value;
                break;
            case AnimatorCondition::Test::Less:
                ok = v < cond.value;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

int Animator::chooseTransition(float from, float to) {
    const AnimatorController& c = *controller_.asset;
    // The first transition that holds wins, so the order of this list is the priority, with
    // transitions from any state in front.
    for (const int i : c.transitionsFrom[static_cast<std::size_t>(state_)])
        if (holds(c.transitions[static_cast<std::size_t>(i)], from, to)) return i;
    return -1;
}

}  // namespace croc
