// Model files through tinygltf (Debian's libtinygltf-dev): nodes, triangle
// meshes with a base colour each, and node animation clips.
#include <tiny_gltf.h>

#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/model.hpp"

namespace croc {

namespace {

// Thrown by the helpers below when the file holds something they cannot use. It unwinds to
// loadModelFile, where its text becomes model.error.
struct Unreadable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The floats of an accessor of `components` floats an element.
std::vector<float> floats(const tinygltf::Model& gltf, int accessorIndex, int components, const char* what) {
    // glTF refers to things by plain indices taken from the file, so each step from accessor to
    // view to buffer is range checked before it is followed.
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(gltf.accessors.size()))
        throw Unreadable(std::string(what) + ": no such accessor");
    const tinygltf::Accessor& a = gltf.accessors[static_cast<std::size_t>(accessorIndex)];
    // Only plain floats are accepted: integer or sparse accessors would need converting or
    // patching, and the copy below takes the bytes as they are.
    if (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || a.sparse.isSparse ||
        tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type)) != components)
        throw Unreadable(std::string(what) + ": expected " + std::to_string(components) +
                         " floats an element");
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf.bufferViews.size()))
        throw Unreadable(std::string(what) + ": no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size()))
        throw Unreadable(std::string(what) + ": no buffer");
    const std::vector<unsigned char>& data = gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
    const std::size_t elementBytes = sizeof(float) * static_cast<std::size_t>(components);
    // A stride of 0 means the elements are packed. Interleaved data sets its own, such as 24 bytes
    // for a position and a normal side by side.
    const std::size_t stride = view.byteStride != 0 ? view.byteStride : elementBytes;
    const std::size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
    // stride 24 from offset 12 end at 12 + 48 + 12 = 72. The count test comes first because count
    // - 1 would wrap around for an empty accessor.
    if (a.count > 0 && (start + stride * (a.count - 1) + elementBytes > data.size() ||
                        start + stride * (a.count - 1) + elementBytes > view.byteOffset + view.byteLength))
        throw Unreadable(std::string(what) + ": runs past its buffer");
    std::vector<float> out(a.count * static_cast<std::size_t>(components));
    // Copied bytewise, since the offsets need not be aligned for a float. The result is packed
    // whatever the stride was.
    for (std::size_t i = 0; i < a.count; ++i)
        std::memcpy(&out[i * static_cast<std::size_t>(components)], &data[start + stride * i], elementBytes);
    return out;
}

// Returns the indices widened to 32 bits and still relative to this primitive's own vertices;
// addMesh shifts them into the shared list.
std::vector<std::uint32_t> indicesOf(const tinygltf::Model& gltf, int accessorIndex,
                                     std::size_t vertexCount) {
    std::vector<std::uint32_t> out;
    if (accessorIndex < 0) {  // not indexed: every vertex in order
        for (std::size_t i = 0; i < vertexCount; ++i)
            out.push_back(static_cast<std::uint32_t>(i));
        return out;
    }
    if (accessorIndex >= static_cast<int>(gltf.accessors.size()))
        throw Unreadable("indices: no such accessor");
    const tinygltf::Accessor& a = gltf.accessors[static_cast<std::size_t>(accessorIndex)];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(gltf.bufferViews.size()) || a.sparse.isSparse)
        throw Unreadable("indices: no buffer view");
    const tinygltf::BufferView& view = gltf.bufferViews[static_cast<std::size_t>(a.bufferView)];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size()))
        throw Unreadable("indices: no buffer");
    const std::vector<unsigned char>& data = gltf.buffers[static_cast<std::size_t>(view.buffer)].data;
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
    if (size != 1 && size != 2 && size != 4) throw Unreadable("indices: not whole numbers");
    const auto bytes = static_cast<std::size_t>(size);
    const std::size_t start = view.byteOffset + a.byteOffset;
    // Indices are read back to back, so the end is simply start plus size times count.
    if (start + bytes * a.count > data.size()) throw Unreadable("indices: run past their buffer");
    for (std::size_t i = 0; i < a.count; ++i) {
        std::uint32_t v = 0;
        if (bytes == 1) v = data[start + i];
        if (bytes == 2) {
            std::uint16_t s = 0;
            std::memcpy(&s, &data[start + 2 * i], 2);
            v = s;
        }
        if (bytes == 4) std::memcpy(&v, &data[start + 4 * i], 4);
        // Checked before addMesh adds its base: a larger index would land on another part's
        // vertices or past the end of the list.
        if (v >= vertexCount) throw Unreadable("indices: beyond the vertices");
        out.push_back(v);
    }
    return out;
}

// Gives the node as separate translation, rotation and scale, because animation channels replace
// these one at a time. Whatever the file leaves out keeps ModelNode's default.
ModelNode nodeOf(const tinygltf::Node& n, int parent) {
    ModelNode node;
    node.name = n.name;
    node.parent = parent;
    if (n.matrix.size() == 16) {
        glm::mat4 m;
        // Both glTF and glm store matrices column by column, so the 16 numbers copy over in order.
        for (int i = 0; i < 16; ++i)
            glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<std::size_t>(i)]);
        node.translation = Vec3(m[3]);
        // Each of the first three columns is a rotated axis times its scale, so its length is the
        // scale and the division below leaves the rotation. A column (0, 2, 0) gives scale 2 and
        // axis (0, 1, 0).
        node.scale = {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
        const glm::mat3 r{Vec3(m[0]) / node.scale.x, Vec3(m[1]) / node.scale.y, Vec3(m[2]) / node.scale.z};
        node.rotation = glm::quat_cast(r);
        return node;
    }
    if (n.translation.size() == 3)
        node.translation = {static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                            static_cast<float>(n.translation[2])};
    // The file stores x, y, z, w while Quat's constructor takes w first, hence index 3 leading.
    if (n.rotation.size() == 4)
        node.rotation =
            glm::normalize(Quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                                static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2])));
    if (n.scale.size() == 3)
        node.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                      static_cast<float>(n.scale[2])};
    return node;
}

// Appends one node's use of a mesh to the model's shared vertex and index lists. A mesh used by
// two nodes is added twice, since every vertex carries the index of the one node that moves it.
void addMesh(const tinygltf::Model& gltf, int meshIndex, int node, Model& model) {
    if (meshIndex < 0 || meshIndex >= static_cast<int>(gltf.meshes.size())) throw Unreadable("no such mesh");
    for (const tinygltf::Primitive& p : gltf.meshes[static_cast<std::size_t>(meshIndex)].primitives) {
        if (p.mode != TINYGLTF_MODE_TRIANGLES) throw Unreadable("a mesh that is not triangles");
        auto position = p.attributes.find("POSITION");
        auto normal = p.attributes.find("NORMAL");
        if (position == p.attributes.end() || normal == p.attributes.end())
            throw Unreadable("a mesh without positions and normals");
        const std::vector<float> positions = floats(gltf, position->second, 3, "positions");
        const std::vector<float> normals = floats(gltf, normal->second, 3, "normals");
        if (normals.size() != positions.size()) throw Unreadable("normals and positions differ in count");
        // Light grey for a primitive without a material; otherwise the first three base colour
        // factors replace it and alpha is dropped.
        float color[3] = {0.8f, 0.8f, 0.8f};
        float skin = 0;
        if (p.material >= 0 && p.material < static_cast<int>(gltf.materials.size())) {
            const tinygltf::Material& m = gltf.materials[static_cast<std::size_t>(p.material)];
            const auto& factor = m.pbrMetallicRoughness.baseColorFactor;
            for (std::size_t i = 0; i < 3 && i < factor.size(); ++i)
                color[i] = static_cast<float>(factor[i]);
            skin = m.name == "skin" ? 1.0f : 0.0f;
        }
        const std::size_t count = positions.size() / 3;
        // Taken before this primitive's vertices go in: with 24 vertices already in the list, its
        // index 0 becomes 24.
        const auto base = static_cast<std::uint32_t>(model.vertices.size());
        for (std::size_t i = 0; i < count; ++i) {
            ModelVertex v{};
            std::memcpy(v.position, &positions[i * 3], sizeof v.position);
            std::memcpy(v.normal, &normals[i * 3], sizeof v.normal);
            std::memcpy(v.color, color, sizeof v.color);
            v.skin = skin;
            v.node = static_cast<float>(node);
            model.vertices.push_back(v);
        }
        for (std::uint32_t i : indicesOf(gltf, p.indices, count))
            model.indices.push_back(base + i);
    }
}

// Converts one animation, with ourIndex translating glTF node numbers into positions in
// Model::nodes. Any channel it cannot read fails the whole file, apart from morph weights.
ModelClip clipOf(const tinygltf::Model& gltf, const tinygltf::Animation& a,
                 const std::vector<int>& ourIndex) {
    ModelClip clip;
    clip.name = a.name;
    for (const tinygltf::AnimationChannel& c : a.channels) {
        // Morph target weights have no counterpart in ModelChannel, so they are passed over.
        if (c.target_path == "weights") continue;
        // A node outside the scenes that were walked still has -1 in ourIndex and is refused like
        // one that does not exist.
        if (c.target_node < 0 || c.target_node >= static_cast<int>(ourIndex.size()) ||
            ourIndex[static_cast<std::size_t>(c.target_node)] < 0)
            throw Unreadable("clip '" + a.name + "': a channel names no node");
        if (c.sampler < 0 || c.sampler >= static_cast<int>(a.samplers.size()))
            throw Unreadable("clip '" + a.name + "': a channel names no sampler");
        const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(c.sampler)];
        // Cubic spline samplers store two tangents with each value, which the one value per key
        // layout of ModelChannel has no room for.
        if (s.interpolation == "CUBICSPLINE")
            throw Unreadable("clip '" + a.name + "': cubic spline keys are not read");
        ModelChannel channel;
        channel.node = ourIndex[static_cast<std::size_t>(c.target_node)];
        int components = 3;
        if (c.target_path == "rotation") {
            channel.path = ModelChannel::Path::Rotation;
            components = 4;
        } else if (c.target_path == "scale") {
            channel.path = ModelChannel::Path::Scale;
        } else if (c.target_path != "translation") {
            throw Unreadable("clip '" + a.name + "': unknown target '" + c.target_path + "'");
        }
        channel.times = floats(gltf, s.input, 1, "key times");
        channel.values = floats(gltf, s.output, components, "key values");
        // Sampling finds a key's values by its position in times, so 3 rotation keys must come
        // with exactly 12 floats.
        if (channel.values.size() != channel.times.size() * static_cast<std::size_t>(components))
            throw Unreadable("clip '" + a.name + "': key times and values differ in count");
        // spanAt searches the times by halving, which needs them in order. Equal neighbours are
        // allowed.
        for (std::size_t i = 1; i < channel.times.size(); ++i)
            if (channel.times[i] < channel.times[i - 1])
                throw Unreadable("clip '" + a.name + "': key times go back");
        // The clip lasts as long as its latest key; channels that end sooner hold their last value
        // until then.
        if (!channel.times.empty()) clip.duration = std::max(clip.duration, channel.times.back());
        clip.channels.push_back(std::move(channel));
    }
    return clip;
}

// Walks the nodes first, then gathers meshes, then clips. The order matters: clips need ourIndex
// filled in, and meshes need the node indices that the walk hands out.
void read(const tinygltf::Model& gltf, Model& model) {
    // Nodes parent first, from the roots of the default scene (or of every scene).
    std::vector<int> ourIndex(gltf.nodes.size(), -1);
    std::vector<std::pair<int, int>> meshes;  // (glTF mesh, our node)
    // A std::function so that the lambda can call itself for the children.
    std::function<void(int, int, int)> visit = [&](int index, int parent, int depth) {
        if (index < 0 || index >= static_cast<int>(gltf.nodes.size()))
            throw Unreadable("a child names no node");
        // A node may be reached only once, and the depth limit bounds the recursion.
        if (ourIndex[static_cast<std::size_t>(index)] >= 0 || depth > 64)
            throw Unreadable("nodes that are their own ancestors");
        const tinygltf::Node& n = gltf.nodes[static_cast<std::size_t>(index)];
        // The index is fixed and the node stored before its children are visited, which gives
        // Model::nodes the parent first order that pose relies on.
        const int ours = static_cast<int>(model.nodes.size());
        ourIndex[static_cast<std::size_t>(index)] = ours;
        model.nodes.push_back(nodeOf(n, parent));
        if (n.mesh >= 0) meshes.emplace_back(n.mesh, ours);
        for (int child : n.children)
            visit(child, ours, depth + 1);
    };
    std::vector<int> roots;
    if (gltf.defaultScene >= 0 && gltf.defaultScene < static_cast<int>(gltf.scenes.size()))
        roots = gltf.scenes[static_cast<std::size_t>(gltf.defaultScene)].nodes;
    else
        for (const auto& scene : gltf.scenes)
            roots.insert(roots.end(), scene.nodes.begin(), scene.nodes.end());
    for (int root : roots)
        visit(root, -1, 0);
    for (const auto& [mesh, node] : meshes)
        addMesh(gltf, mesh, node, model);
    // A file with nodes or clips but nothing to draw counts as a failure.
    if (model.indices.empty()) throw Unreadable("no triangles to draw");
    for (const tinygltf::Animation& a : gltf.animations)
        model.clips.push_back(clipOf(gltf, a, ourIndex));
}

}  // namespace

bool modelFilesSupported() {
    return true;
}

// Fills the model afresh, so one that was loaded before can be passed again. Its name and file are
// left alone.
bool loadModelFile(const std::string& path, Model& model) {
    model.nodes.clear();
    model.vertices.clear();
    model.indices.clear();
    model.clips.clear();
    model.error.clear();
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string err, warn;
    bool ok = false;
    try {
        // The loader reports failure through its return value and read by throwing; both end in
        // the same cleanup below.
        ok = loader.LoadBinaryFromFile(&gltf, &err, &warn, path);
        if (ok) read(gltf, model);
    } catch (const std::exception& e) {
        // ok is already true when read throws, so it has to be taken back.
        ok = false;
        err = e.what();
    }
    if (!ok) {
        // read may have stopped halfway, with some nodes and vertices already stored; they are
        // dropped so that a failed model has no parts.
        model.nodes.clear();
        model.vertices.clear();
        model.indices.clear();
        model.clips.clear();
        // Trailing line breaks and spaces are trimmed from the message. If nothing remains a
        // general reason is used, so error is never empty after a failure.
        while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
            err.pop_back();
        model.error = err.empty() ? "not a glTF binary file" : err;
    }
    return ok;
}

}  // namespace croc
