#pragma once
// ModelRenderer: draws the renderers that show a model, one instanced draw per
// model (and pattern of its skin) however many objects and parts use it. Each object's parts are posed
// by the clip named as its animator's current state (at the state's time,
// looping as the state does), or by the model's "idle" clip on the frame clock
// when no animator plays it; a state without a clip shows the rest pose. The
// node matrices of every instance go to the GPU in one buffer texture a frame.
// Skin parts take the renderer's colour and its texture's pattern. Needs a
// current OpenGL 3.3 core context.

#include <array>
#include <glm/mat4x4.hpp>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "apps/croc/window/gl.hpp"
#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/shading.hpp"
#include "apps/croc/window/view_volume.hpp"
#include "engine/render/model.hpp"

namespace croc {
struct AnimatorController;
}

namespace croc::app::window {

// The clip a model plays for each state of a controller (-1: the rest pose), by state index.
std::vector<int> clipsOfStates(const Model& model, const AnimatorController& controller);

class ModelRenderer {
  public:
    ModelRenderer();
    ~ModelRenderer();
    ModelRenderer(const ModelRenderer&) = delete;
    ModelRenderer& operator=(const ModelRenderer&) = delete;

    // Forgets last frame's instances; then add() each drawn renderer with a model, then draw().
    void clear();
    // Leaves out the parts of an instance `view` cannot see (its shadow disc apart).
    void add(const SceneScan::Drawn& drawn, float clockTime, const ViewVolume& view);
    void draw(const glm::mat4& viewProjection, const glm::vec3& lightDirection, const glm::vec3& lightColor,
              const glm::vec3& eye, float clockTime);

    // Draw calls of the last draw.
    int drawCalls() const { return drawCalls_; }
    // A flat disc under each instance added since clear(), as the matrix of a sphere 1 m across:
    // the model's footprint at rest, on the ground its object stands on. Buildings get none.
    const std::vector<glm::mat4>& shadows() const { return shadows_; }

  private:
    struct Instance {
        float color[4];
    };
    // The instances of one model that show one pattern (drawn with that pattern's program).
    struct Group {
        std::vector<Instance> instances;
        std::vector<float> matrices;  // 16 floats a node, nodes of each instance in turn
    };
    struct Mesh {
        std::shared_ptr<const Model> model;  // kept, so its address names it as long as the mesh lives
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        GLsizei indexCount = 0;
        std::array<Group, patternCount> groups;
        glm::mat4 shadow{1};  // the disc under the model, in its space
        bool castsShadow = false;
        glm::vec3 boundCentre{0};  // a sphere holding every pose of every clip, in the model's space
        float boundRadius = 0;
    };
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1, nodes = -1, base = -1, nodeCount = -1;
        ShadingUniforms shading;
    };

    Mesh& meshOf(const std::shared_ptr<Model>& model);
    void placeShadow(const Model& model, Mesh& mesh);
    void placeBound(const Model& model, Mesh& mesh);
    const std::vector<int>& clipTable(const Model& model, const AnimatorController& controller);

    std::array<Program, patternCount> programs_;  // one variant a pattern
    GLuint nodeBuffer_ = 0, nodeTexture_ = 0;
    std::vector<std::unique_ptr<Mesh>> meshes_;
    std::map<const Model*, Mesh*> byModel_;
    std::map<std::pair<const Model*, const AnimatorController*>, std::vector<int>> clipTables_;
    std::vector<glm::mat4> pose_;
    std::vector<float> allMatrices_;
    std::vector<glm::mat4> shadows_;
    int drawCalls_ = 0;
};

}  // namespace croc::app::window
