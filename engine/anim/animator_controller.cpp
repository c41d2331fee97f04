/*
 * Turns a controller's JSON into parameters, states and transitions that refer to one another by
 * index. The reading order matters: declared parameters come first, then states, then the default
 * state and transitions, which look states up by name. A condition may add a parameter that was
 * not declared, so the parameter list is complete only after the last transition. Finally the
 * transitions are sorted and listed per state, so that an animator need not search them all.
 * Invalid input throws a DataError, in most places with a path to the offending field.
 */
#include "engine/anim/animator_controller.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/data/asset_entries.hpp"
#include "engine/scene/field_traits.hpp"

namespace croc {

// A linear search that gives -1 for an unknown name. Reading refuses duplicate state names, so at
// most one can match.
int AnimatorController::stateIndex(std::string_view n) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::parameterIndex(std::string_view n) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

namespace {

// A parameter's default read by `read`, an error's path naming the parameter.
template <class Read>
auto numberAt(const std::string& name, const nlohmann::json& value, Read read) {
    try {
        return read(value);
    } catch (DataError& e) {
        // Caught by reference and rethrown with a bare throw, so the caller gets the same
        // exception with the longer path.
        e.prependPath(pointerTo(name));
        throw;
    }
}

void readParameters(AnimatorController& c, const nlohmann::json& params) {
    if (!params.is_object()) throw DataError("expected an object of parameters and their defaults");
    // The JSON library keeps object keys sorted, so parameter indices follow the order of the
    // names, not of the text.
    for (const auto& [name, value] : params.items()) {
        AnimatorParameter p{name, ParamKind::Bool, 0};
        // The form of the default decides the kind: true gives a boolean, 1 an integer and 1.0 a
        // float. Integers are tested before numbers in general, because is_number accepts them
        // too.
        if (value.is_boolean()) {
            p.value = value.get<bool>() ? 1 : 0;
        } else if (value.is_number_integer()) {
            p.kind = ParamKind::Int;
            p.value = static_cast<float>(numberAt(name, value, fields::toInt));
        } else if (value.is_number()) {
            p.kind = ParamKind::Float;
            p.value = numberAt(name, value, fields::toFloat);
        } else if (value.is_string() && value.get<std::string>() == "trigger") {
            // A trigger starts at 0, that is, not set.
            p.kind = ParamKind::Trigger;
        } else {
            throw DataError("expected a default: a boolean, a number or \"trigger\"", pointerTo(name));
        }
        c.parameters.push_back(std::move(p));
    }
}

// The caller appends the returned state to the controller, so the duplicate check here compares it
// with the states before it. The controller is also changed directly: each event raises its event
// count.
AnimatorState readState(AnimatorController& c, const nlohmann::json& s, ReadContext& ctx) {
    assets::allowOnly(s, {"name", "duration", "speed", "loop", "keys", "events"});
    AnimatorState state;
    assets::required(s, "name", state.name, ctx);
    if (c.stateIndex(state.name) >= 0)
        throw DataError("state '" + state.name + "' is declared twice", "/name");
    assets::optional(s, "duration", state.duration, ctx);
    // The negated form refuses NaN as well. The duration is settled before keys and events, which
    // are both read against it.
    if (!(state.duration >= 0)) throw DataError("a duration cannot be negative", "/duration");
    assets::optional(s, "speed", state.speed, ctx);
    assets::optional(s, "loop", state.loop, ctx);
    if (assets::has(s, "keys"))
        assets::within("/keys",
                       [&] { state.pose = PoseTrack::read(assets::at(s, "keys"), state.duration, ctx); });
    if (assets::has(s, "events")) {
        const auto& events = assets::at(s, "events");
        if (!events.is_array()) throw DataError("expected a list of events", "/events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            assets::within(fmt::format("/events/{}", i), [&] {
                const auto& e = events[i];
                assets::allowOnly(e, {"time", "binding"});
                AnimatorEvent ev;
                assets::required(e, "time", ev.time, ctx);
                // Both ends are allowed. A state of duration 0 can therefore only have events at
                // time 0, which fire in its first step.
                if (ev.time < 0 || ev.time > state.duration)
                    throw DataError(fmt::format("an event's time must lie in 0..{}", state.duration),
                                    "/time");
                if (!assets::has(e, "binding") || !assets::at(e, "binding").is_object())
                    throw DataError("an event needs a \"binding\" object", "/binding");
                const auto& b = assets::at(e, "binding");
                if (!b.contains("op") || !b["op"].is_string())
                    throw DataError("a binding needs an \"op\"", "/binding/op");
                // A null target counts as none, and the event is then bound to the object of
                // whichever animator runs the controller.
                ev.hasTarget = b.contains("target") && !b["target"].is_null();
                // The JSON is kept unresolved, because each animator using this controller makes
                // its own binding from it.
                ev.binding = std::make_shared<const nlohmann::json>(b);
                // Slots count through the whole controller: if the first state has two events and
                // the second three, they get 0 to 1 and 2 to 4, and each animator keeps five
                // bindings.
                ev.slot = c.eventCount++;
                state.events.push_back(std::move(ev));
            });
        }
        // Events are fired by walking this list, so it must run in time order. The stable sort
        // keeps events with equal times in their written order, and each takes its slot along.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimatorEvent& a, const AnimatorEvent& b) { return a.time < b.time; });
    }
    return state;
}

// The key serves both to read the name and as the error's path, so a wrong name is reported at the
// field that holds it.
int stateNamed(const AnimatorController& c, const nlohmann::json& t, const char* key, ReadContext& ctx) {
    std::string name;
    assets::required(t, key, name, ctx);
    int index = c.stateIndex(name);
    if (index < 0) throw DataError("no state '" + name + "'", std::string("/") + key);
    return index;
}

AnimatorCondition readCondition(AnimatorController& c, const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string())
        throw DataError("a condition needs a \"param\"");
    static const std::pair<const char*, AnimatorCondition::Test> tests[] = {
        {"equals", AnimatorCondition::Test::Equals},
        {"notEquals", AnimatorCondition::Test::NotEquals},
        {"greater", AnimatorCondition::Test::Greater},
        {"less", AnimatorCondition::Test::Less}};
    AnimatorCondition cond;
    const nlohmann::json* value = nullptr;
    // Apart from "param", exactly one key may appear and it must be a known test. Unknown keys and
    // a second test are refused here, a missing test after the loop.
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        if (key == "param") continue;
        auto it =
            std::find_if(std::begin(tests), std::end(tests), [&](const auto& t) { return key == t.first; });
        if (it == std::end(tests)) throw DataError("unknown field '" + key + "'", pointerTo(key));
        if (value != nullptr) throw DataError("a condition has one test", pointerTo(key));
        cond.test = it->second;
        value = &item.value();
    }
    if (value == nullptr)
        throw DataError("a condition needs one of \"equals\", \"notEquals\", \"greater\", \"less\"");
    const bool ordered =
        cond.test == AnimatorCondition::Test::Greater || cond.test == AnimatorCondition::Test::Less;
    // A boolean is compared as 1 or 0, the way parameters store it. For "greater" and "less" it
    // falls through to the error, since only numbers can be ordered there.
    if (value->is_boolean() && !ordered) {
        cond.value = value->get<bool>() ? 1 : 0;
    } else if (value->is_number()) {
        cond.value = fields::toFloat(*value);
    } else {
        throw DataError(ordered ? "expected a number" : "expected a boolean or a number");
    }
    const std::string name = j["param"].get<std::string>();
    cond.parameter = c.parameterIndex(name);
    // An undeclared parameter is created with value 0 and a kind taken from the test: "equals": 3
    // gives an integer, "greater": 3 a float. A trigger is never inferred, so it has to be
    // declared, or taking the transition would not reset it.
    if (cond.parameter < 0) {
        ParamKind kind = ordered                      ? ParamKind::Float
                         : value->is_boolean()        ? ParamKind::Bool
                         : value->is_number_integer() ? ParamKind::Int
                                                      : ParamKind::Float;
        // The size before the append is the index of the new parameter.
        cond.parameter = static_cast<int>(c.parameters.size());
        c.parameters.push_back({name, kind, 0});
    }
    return cond;
}

AnimatorTransition readTransition(AnimatorController& c, const nlohmann::json& t, ReadContext& ctx) {
    assets::allowOnly(t, {"from", "to", "exitTime", "when"});
    AnimatorTransition tr;
    std::string from;
    assets::required(t, "from", from, ctx);
    // "any" is reserved as a source and stored as -1; a state of that name cannot be addressed
    // here.
    tr.from = from == "any" ? -1 : stateNamed(c, t, "from", ctx);
    tr.to = stateNamed(c, t, "to", ctx);
    assets::optional(t, "exitTime", tr.exitTime, ctx);
    if (assets::has(t, "when")) {
        const auto& when = assets::at(t, "when");
        if (!when.is_array()) throw DataError("expected a list of conditions", "/when");
        for (std::size_t i = 0; i < when.size(); ++i)
            assets::within(fmt::format("/when/{}", i),
                           [&] { tr.conditions.push_back(readCondition(c, when[i])); });
    }
    // With neither an exit time nor conditions the transition would hold in the very first step,
    // so its source state could not last.
    if (!tr.exitTime && tr.conditions.empty())
        throw DataError("a transition needs \"exitTime\": true or conditions in \"when\"");
    // An exit time is measured against the one state a transition leaves, which a transition from
    // any state does not name.
    if (tr.from < 0 && tr.exitTime)
        throw DataError("a transition from any state has no exit time", "/exitTime");
    return tr;
}

void indexTransitions(AnimatorController& c) {
    c.transitionsFrom.assign(c.states.size(), {});
    for (std::size_t state = 0; state < c.states.size(); ++state) {
        const int s = static_cast<int>(state);
        for (std::size_t i = 0; i < c.transitions.size(); ++i) {
            const AnimatorTransition& t = c.transitions[i];
            // A transition from any state is listed for every state but its target; otherwise it
            // would re-enter the target each frame while its conditions hold. With any to 2, 0 to
            // 1 and 1 to 0 as transitions 0 to 2, state 0 gets 0 and 1, state 1 gets 0 and 2, and
            // state 2 gets none. A state may still lead to itself when named as the source.
            if (t.from < 0 ? t.to != s : t.from == s) c.transitionsFrom[state].push_back(static_cast<int>(i));
        }
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::read(const std::string& name,
                                                             const nlohmann::json& entry, ReadContext& ctx) {
    assets::allowOnly(entry, {"default", "parameters", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    if (assets::has(entry, "parameters"))
        assets::within("/parameters", [&] { readParameters(*c, assets::at(entry, "parameters")); });
    if (!assets::has(entry, "states") || !assets::at(entry, "states").is_array() ||
        assets::at(entry, "states").empty())
        throw DataError("a controller needs a list of \"states\"", "/states");
    const auto& states = assets::at(entry, "states");
    // States are appended one by one, so each is checked against those already read.
    for (std::size_t i = 0; i < states.size(); ++i)
        assets::within(fmt::format("/states/{}", i),
                       [&] { c->states.push_back(readState(*c, states[i], ctx)); });
    if (assets::has(entry, "default")) c->defaultState = stateNamed(*c, entry, "default", ctx);
    if (assets::has(entry, "transitions")) {
        const auto& list = assets::at(entry, "transitions");
        if (!list.is_array()) throw DataError("expected a list of transitions", "/transitions");
        for (std::size_t i = 0; i < list.size(); ++i)
            assets::within(fmt::format("/transitions/{}", i),
                           [&] { c->transitions.push_back(readTransition(*c, list[i], ctx)); });
        // Puts transitions from any state first, giving them priority over a state's own; within
        // both groups the written order stays. For example 0 to 1, any to 2, 1 to 0 becomes any to
        // 2, 0 to 1, 1 to 0.
        std::stable_partition(c->transitions.begin(), c->transitions.end(),
                              [](const AnimatorTransition& t) { return t.from < 0; });
    }
    // Has to come after the partition, because the lists store positions in the transition vector.
    // A controller without transitions still gets an empty list per state, which animators index
    // by state.
    indexTransitions(*c);
    return c;
}

}  // namespace croc
