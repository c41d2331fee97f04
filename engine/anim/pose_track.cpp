/*
 * Turns a JSON key list into separate position and rotation tracks and samples them onto a
 * transform. The reader enforces the time order that the sampling scan relies on, and a track
 * without keys leaves its part of the transform alone.
 */
#include "engine/anim/pose_track.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/data/asset_entries.hpp"
#include "engine/scene/transform.hpp"

namespace croc {

namespace {

// Needs at least one key, which apply checks first. The two early returns leave a time strictly
// between the first and last key, so the scan stops inside the list with keys[i - 1] before `time`
// and keys[i] at or after it. For keys at 0 and 2, time 0.5 gives a quarter of the way.
Vec3 sample(const std::vector<PoseKey>& keys, float time) {
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Few keys per track: a linear scan beats a search.
    std::size_t i = 1;
    while (keys[i].time < time)
        ++i;
    const PoseKey& a = keys[i - 1];
    const PoseKey& b = keys[i];
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
}

}  // namespace

void PoseTrack::apply(Transform& transform, float time) const {
    if (!position.empty()) transform.setLocalPosition(sample(position, time));
    if (!rotation.empty()) transform.setLocalEulerAngles(sample(rotation, time));
}

PoseTrack PoseTrack::read(const nlohmann::json& keys, float length, ReadContext& ctx) {
    if (!keys.is_array()) throw DataError("expected a list of keys");
    PoseTrack track;
    float last = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        assets::within("/" + std::to_string(i), [&] {
            const auto& key = keys[i];
            assets::allowOnly(key, {"time", "position", "rotation"});
            PoseKey k;
            assets::required(key, "time", k.time, ctx);
            // Starting `last` at 0 rules out negative times. Equal times pass, and two keys at one
            // time make the value jump there.
            if (k.time < last || k.time > length)
                throw DataError(
                    fmt::format("a key's time must lie in {}..{}, after the one before", last, length),
                    "/time");
            last = k.time;
            Vec3 v;
            // A key may give just one of the two, so the tracks can differ in length and times.
            if (assets::optional(key, "position", v, ctx)) track.position.push_back({k.time, v});
            if (assets::optional(key, "rotation", v, ctx)) track.rotation.push_back({k.time, v});
        });
    }
    return track;
}

}  // namespace croc
