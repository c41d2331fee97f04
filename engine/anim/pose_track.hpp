#pragma once
// Keyframes of an object's local position and rotation over one clip or
// state, interpolated linearly (rotation as Euler angles, so a key from 0 to
// 360 degrees makes a whole turn). Before the first key the first holds,
// after the last the last.
//
//     "keys": [ { "time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0] },
//               { "time": 2, "position": [0, 5, 0] } ]

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "engine/core/math.hpp"

namespace croc {

class Transform;
class ReadContext;

struct PoseKey {
    float time = 0;
    Vec3 value{0, 0, 0};
};

struct PoseTrack {
    std::vector<PoseKey> position;
    std::vector<PoseKey> rotation;  // Euler degrees

    bool empty() const { return position.empty() && rotation.empty(); }
    // Sets the local position and rotation the keys give at `time`.
    void apply(Transform& transform, float time) const;

    // Reads "keys"; times must not decrease and must lie within 0..length. Throws DataError.
    static PoseTrack read(const nlohmann::json& keys, float length, ReadContext& ctx);
};

}  // namespace croc
