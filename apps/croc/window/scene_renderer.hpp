#pragma once
// SceneRenderer: the 3D view. Every renderer of a scan is drawn as its model
// (ModelRenderer) when it shows one, else as its shape (one instanced draw per
// shape and pattern for the opaque ones, with blending off, then one per shape
// and pattern for the translucent ones, blended, farthest first, after
// everything opaque, and after the sky that fills what the opaque ones leave), lit by the scan's light (or a
// sun from above), in its first material's colour times its texture's colour, with the texture's pattern as a
// darker procedural mark in the object's own metres; seen through the scan's camera (or a default view when
// there is none). Needs a current OpenGL 3.3 core context.

#include <array>
#include <glm/mat4x4.hpp>
#include <utility>
#include <vector>

#include "apps/croc/window/gl.hpp"
#include "apps/croc/window/model_renderer.hpp"
#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/shading.hpp"
#include "apps/croc/window/shape_mesh.hpp"
#include "apps/croc/window/sky.hpp"
#include "engine/core/math.hpp"
#include "engine/render/renderer.hpp"

namespace croc::app::window {

// What one drawn object sends to the GPU.
struct ShapeInstance {
    float model[16];
    float normal[9];  // the inverse transpose of the model's linear part
    float color[4];
    float pattern[4];  // pattern id, then the length of the object's x, y, z axes
};

// The colour a renderer shows: its first material's colour times its texture's.
Color shownColor(const Renderer& renderer);
// 0 none, 1 stripes, 2 spots, 3 checks, 4 grass, 5 water.
int patternId(const Renderer& renderer);
// The view-projection matrix of a camera placed at `cameraModel` with a vertical field of view.
glm::mat4 viewProjection(const glm::mat4& cameraModel, float fieldOfViewDegrees, float aspect);

class SceneRenderer {
  public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the frame and draws the models and shapes; returns the view-projection used.
    // `clockTime` (seconds) plays the idle clip of models no animator plays.
    glm::mat4 draw(const SceneScan& scan, int width, int height, float clockTime = 0);

    // The horizon's colour: the clear colour, under the sky's gradient.
    static constexpr Color sky{skyRgb[0], skyRgb[1], skyRgb[2], 1};

  private:
    // The opaque and the translucent instances of a shape.
    struct Batch {
        std::vector<ShapeInstance> instances;
        std::vector<std::pair<float, const SceneScan::Drawn*>> order;  // squared distance from the eye
    };
    // A shape's batches: one opaque and one translucent for each pattern.
    struct Mesh {
        GLuint vao = 0, vertexBuffer = 0, indexBuffer = 0, instanceBuffer = 0;
        GLsizei indexCount = 0;
        std::array<Batch, std::size_t{2} * patternCount> batches;
        Batch& batch(int pattern, bool translucent) {
            return batches[std::size_t{2} * static_cast<std::size_t>(pattern) + (translucent ? 1 : 0)];
        }
    };
    struct Program {
        GLuint id = 0;
        GLint viewProjection = -1;
        ShadingUniforms shading;
    };
    static void build(Mesh& mesh, const MeshData& data);
    void drawBatches(bool translucent);
    void drawShadows();
    const Program& program(int pattern, bool flat) const {
        return programs_[static_cast<std::size_t>(pattern) + (flat ? std::size_t{patternCount} : 0)];
    }

    std::array<Program, std::size_t{2} * patternCount> programs_;  // a variant a pattern, round and flat
    std::array<Mesh, 4> meshes_;
    GLuint noiseTexture_ = 0;
    Mesh shadowDisc_;
    std::vector<ShapeInstance> shadows_;  // discs under the models
    ModelRenderer models_;
    Sky sky_;
};

}  // namespace croc::app::window
