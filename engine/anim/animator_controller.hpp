#pragma once
// An animator controller (asset section "controllers"): one layer of named
// states, a default state, parameters and transitions.
//
//     "controllers": { "croc": {
//         "default": "idle",
//         "parameters": { "bite": false, "Blend": 0.0, "lives": 3, "hit": "trigger" },
//         "states": [
//             { "name": "idle", "duration": 1, "loop": true },
//             { "name": "bite", "duration": 0.8, "speed": 1,
//               "keys": [ { "time": 0, "position": [0, 0, 0] }, { "time": 0.8, "position": [0, 0, 1] } ],
//               "events": [ { "time": 0.4, "binding": { "op": "bitef" } } ] } ],
//         "transitions": [
//             { "from": "idle", "to": "bite", "when": [ { "param": "bite", "equals": true } ] },
//             { "from": "bite", "to": "idle", "exitTime": true },
//             { "from": "any", "to": "dead", "when": [ { "param": "Blend", "greater": 0.5 } ] } ] } }
//
// A parameter's kind follows its default: a boolean, a number with a point
// (float), a whole number (int) or "trigger" (a boolean that a transition
// using it clears). A condition is { "param", one of "equals", "notEquals",
// "greater", "less" }; a parameter a condition names without declaring it
// starts false / 0. A transition fires at its state's end ("exitTime": true)
// and/or when all its conditions hold; "from": "any" is checked first, from
// every state but its own target. An event's binding without a "target"
// calls a behaviour on the animator's own object.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_track.hpp"

namespace croc {

enum class ParamKind { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    ParamKind kind = ParamKind::Bool;
    float value = 0;  // booleans as 0 / 1; compared as set, in float
};

struct AnimatorCondition {
    enum class Test { Equals, NotEquals, Greater, Less };
    int parameter = 0;  // index into the controller's parameters
    Test test = Test::Equals;
    float value = 0;
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    bool exitTime = false;
    std::vector<AnimatorCondition> conditions;
};

struct AnimatorEvent {
    float time = 0;  // seconds into the state
    int slot = 0;    // index of its binding in each animator (AnimatorControllerRef::bindings)
    bool hasTarget = false;
    std::shared_ptr<const nlohmann::json> binding;  // as written; resolved per animator
};

struct AnimatorState {
    std::string name;
    float duration = 1;  // seconds at speed 1
    float speed = 1;
    bool loop = false;
    PoseTrack pose;
    std::vector<AnimatorEvent> events;  // by time
};

struct AnimatorController {
    static constexpr const char* assetKind = "animator controller";
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;  // "any" first, then in file order
    // Per state, the transitions that may leave it ("any" ones to another state and
    // its own), as indices into `transitions` in that order: an animator tests only these.
    std::vector<std::vector<int>> transitionsFrom;
    int eventCount = 0;

    int stateIndex(std::string_view name) const;  // -1 when there is none
    int parameterIndex(std::string_view name) const;

    // Reads one controller entry. Throws DataError with a path inside the entry.
    static std::shared_ptr<AnimatorController> read(const std::string& name, const nlohmann::json& entry,
                                                    ReadContext& ctx);
};

}  // namespace croc
