#pragma once
// A clip for the legacy clip player (asset section "animations"):
//     "animations": { "Take 001": { "length": 2, "loop": false, "keys": [ ... ] } }
// See PoseTrack for the keys.

#include <string>

#include "engine/anim/pose_track.hpp"

namespace croc {

struct AnimationClip {
    static constexpr const char* assetKind = "animation clip";
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    PoseTrack pose;
};

}  // namespace croc
