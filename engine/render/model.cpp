/*
 * Turns a model's clips into one matrix per node for a given time. pose copies each node's rest
 * transform, lets the clip's channels overwrite parts of it, builds the local matrix and
 * multiplies it onto the parent's finished one. Channels are sampled between the two keys around
 * the time, and nothing in the model changes while posing.
 */
#include "engine/render/model.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace croc {

namespace {

// The keys around `t` and how far between them it lies.
struct Span {
    std::size_t a = 0, b = 0;
    float f = 0;
};

// Outside the keys the nearest end is held, with a == b and f 0. Inside, times {0, 1, 3} at t = 2
// give a = 1, b = 2, f = 0.5.
Span spanAt(const std::vector<float>& times, float t) {
    if (times.empty() || t <= times.front()) return {};
    if (t >= times.back()) return {times.size() - 1, times.size() - 1, 0};
    const auto next =
        static_cast<std::size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin());
    const std::size_t prev = next - 1;
    const float length = times[next] - times[prev];
    return {prev, next, length > 0 ? (t - times[prev]) / length : 0};
}

Vec3 vec3At(const std::vector<float>& v, std::size_t key) {
    return {v[key * 3], v[key * 3 + 1], v[key * 3 + 2]};
}

Quat quatAt(const std::vector<float>& v, std::size_t key) {
    return {v[key * 4 + 3], v[key * 4], v[key * 4 + 1], v[key * 4 + 2]};  // w, x, y, z
}

void applyChannel(const ModelChannel& c, float t, ModelNode& node) {
    const std::size_t stride = c.path == ModelChannel::Path::Rotation ? 4 : 3;
    // With no keys or too few values the node keeps its rest value, as reading key 0 would run
    // past the list.
    if (c.times.empty() || c.values.size() < c.times.size() * stride) return;
    const Span s = spanAt(c.times, t);
    switch (c.path) {
        case ModelChannel::Path::Translation:
            node.translation = glm::mix(vec3At(c.values, s.a), vec3At(c.values, s.b), s.f);
            break;
        case ModelChannel::Path::Scale:
            node.scale = glm::mix(vec3At(c.values, s.a), vec3At(c.values, s.b), s.f);
            break;
        case ModelChannel::Path::Rotation:
            // matrixOf needs a unit quaternion, or the rotation would also scale the part.
            node.rotation = glm::normalize(glm::slerp(quatAt(c.values, s.a), quatAt(c.values, s.b), s.f));
            break;
    }
}

// Translation * rotation * scale: scaling the rotation's columns applies the scale first, and the
// translation stays unscaled.
glm::mat4 matrixOf(const ModelNode& n) {
    glm::mat4 m = glm::mat4_cast(n.rotation);
    m[0] *= n.scale.x;
    m[1] *= n.scale.y;
    m[2] *= n.scale.z;
    m[3] = glm::vec4(n.translation, 1);
    return m;
}

}  // namespace

int Model::clipIndex(std::string_view clipName) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clipName) return static_cast<int>(i);
    return -1;
}

int Model::nodeIndex(std::string_view nodeName) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == nodeName) return static_cast<int>(i);
    return -1;
}

void Model::pose(int clip, float time, bool loop, std::vector<glm::mat4>& out) const {
    out.resize(nodes.size());
    const ModelClip* c = clip >= 0 && clip < static_cast<int>(clips.size()) ? &clips[clip] : nullptr;
    float t = 0;
    // Looping with floor also wraps negative times: for a 2 s clip, 5 becomes 1 and -0.5 becomes
    // 1.5. A clip of zero length stays at 0, which avoids the division.
    if (c != nullptr && c->duration > 0)
        t = loop ? time - c->duration * std::floor(time / c->duration) : std::clamp(time, 0.0f, c->duration);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        ModelNode posed = nodes[i];
        if (c != nullptr)
            for (const ModelChannel& channel : c->channels)
                if (channel.node == static_cast<int>(i)) applyChannel(channel, t, posed);
        const glm::mat4 local = matrixOf(posed);
        // Parents come before their children in nodes, so out already holds the parent's final
        // matrix here.
        out[i] = posed.parent >= 0 ? out[static_cast<std::size_t>(posed.parent)] * local : local;
    }
}

}  // namespace croc
