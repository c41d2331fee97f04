#pragma once
// A model (asset section "models"): a glTF 2.0 binary file of rigid parts and
// their node animation clips, read once per World and shared like the other
// render assets.
//
//     "models": { "crocodile": { "file": "models/crocodile.glb" } }
//
// The file is found beside the scene file that declares it. Positions are in
// the game's own axes (y up, z forward, x right), in metres. Every node's
// mesh is gathered into one vertex list whose vertices carry their node's
// index, so a model draws in one call however many parts it has; parts whose
// material is named "skin" take the renderer's material colour (the
// crocodile's skins), the others keep their own.
//
// A model that cannot be read keeps its name and the reason, with no parts:
// the renderer naming it falls back to its shape.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace croc {

struct ModelNode {
    std::string name;
    int parent = -1;  // always before the node itself in Model::nodes
    Vec3 translation{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};
};

struct ModelChannel {
    enum class Path { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Translation;
    std::vector<float> times;   // seconds, not decreasing
    std::vector<float> values;  // 3 floats a key (4 for a rotation: x, y, z, w)
};

struct ModelClip {
    std::string name;
    float duration = 0;
    std::vector<ModelChannel> channels;
};

// One vertex of the gathered mesh.
struct ModelVertex {
    float position[3];
    float normal[3];
    float color[3];
    float skin;  // 1: takes the renderer's colour; 0: keeps its own
    float node;  // index into Model::nodes
};

struct Model {
    static constexpr const char* assetKind = "model";
    std::string name;
    std::string file;   // as the scene names it
    std::string error;  // why the file could not be read; empty when it was
    std::vector<ModelNode> nodes;
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<ModelClip> clips;

    bool loaded() const { return error.empty() && !indices.empty(); }
    int clipIndex(std::string_view clipName) const;  // -1 when there is none
    int nodeIndex(std::string_view nodeName) const;  // -1 when there is none

    // Each node's matrix in the model's space, posed by clip `clip` at `time`
    // seconds (wrapped into the clip when `loop`, else held at its end); the
    // rest pose when `clip` is -1. `out` is resized to the node count.
    void pose(int clip, float time, bool loop, std::vector<glm::mat4>& out) const;
};

// Reads a .glb file into `model` (its nodes, parts and clips). On failure
// returns false and leaves the reason in model.error, the model without parts.
bool loadModelFile(const std::string& path, Model& model);

// Whether this build can read model files (it was built with the glTF loader).
bool modelFilesSupported();

}  // namespace croc
