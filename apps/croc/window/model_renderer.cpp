/*
 * Turns animated models into instanced OpenGL draws. The first time a model is added, its vertices
 * and indices are uploaded and its shadow disc and bounding sphere are measured; after that the
 * mesh is found by the model's address. A frame runs clear(), then add() for the renderers with a
 * model, then draw(): add() poses the model and appends world matrices and a colour to the mesh's
 * group for the pattern, and draw() packs the matrices into one buffer texture that the vertex
 * shader indexes. pose_ is scratch space that measuring and adding share, so its contents last
 * until the next pose.
 */
#include "apps/croc/window/model_renderer.hpp"

#include <algorithm>
#include <cstring>
#include <glm/common.hpp>

#include "apps/croc/window/scene_renderer.hpp"
#include "apps/croc/window/shading.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/renderer.hpp"

namespace croc::app::window {

namespace {

// gl_InstanceID starts at 0 in each draw, so uBase has to say where the group's matrices begin. A
// matrix takes four texels: with a base of 6 and 5 nodes a model, node 2 of instance 1 is matrix 6
// + 5 + 2 = 13, read from texels 52 to 55. Adding 0.5 before the cast rounds the node index, which
// arrives as a float. The pattern position is taken before the node's matrix, so marks stay on a
// part as it moves.
const char* const vertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aSkin;
layout(location = 4) in float aNode;
layout(location = 5) in vec4 iColor;
uniform mat4 uViewProjection;
uniform samplerBuffer uNodes;
uniform int uBase;
uniform int uNodeCount;
out vec3 vColor;
out vec3 vPatternPosition;
flat out vec3 vFace;
flat out float vSkin;
void main() {
    int m = (uBase + gl_InstanceID * uNodeCount + int(aNode + 0.5)) * 4;
    mat4 model = mat4(texelFetch(uNodes, m), texelFetch(uNodes, m + 1), texelFetch(uNodes, m + 2),
                      texelFetch(uNodes, m + 3));
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vColor = mix(aColor, aColor * iColor.rgb, aSkin);
    vPatternPosition = aPosition * 1.5;
    vFace = abs(aNormal);
    vSkin = aSkin;
    shadeVertex(world.xyz, vPatternPosition, vFace, transpose(inverse(mat3(model))) * aNormal);
}
)";

// A full mark darkens skin to 55%, so 0.8 becomes 0.44; a vSkin of 0 cancels it on the other
// parts. The alpha written is 1 whatever the renderer's colour, so models draw opaque.
const char* const fragmentSource = R"(
in vec3 vColor;
in vec3 vPatternPosition;
flat in vec3 vFace;
flat in float vSkin;
out vec4 outColor;
void main() {
    vec3 base = vColor * mix(1.0, 0.55, mark(vPatternPosition, vFace) * vSkin);
    outColor = vec4(shade(base), 1.0);
}
)";

// Footprints wider than this (metres) are buildings, which stand on the ground without a disc.
constexpr float widestShadow = 5.0f;

}  // namespace

std::vector<int> clipsOfStates(const Model& model, const AnimatorController& controller) {
    std::vector<int> out;
    out.reserve(controller.states.size());
    // A state without a clip of its name still gets an entry, so the result lines up with the
    // state index that add() looks up.
    for (const AnimatorState& s : controller.states)
        out.push_back(model.clipIndex(s.name));
    return out;
}

ModelRenderer::ModelRenderer() {
    for (int p = 0; p < patternCount; ++p) {
        Program& program = programs_[static_cast<std::size_t>(p)];
        // The models' parts are low-poly, each triangle with its own normal: flat faces.
        program.id = gl::program(vertexShader(vertexSource, p, true).c_str(),
                                 fragmentShader(fragmentSource, p, true).c_str(), "the models");
        program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
        program.shading.locate(program.id);
        program.nodes = glGetUniformLocation(program.id, "uNodes");
        program.base = glGetUniformLocation(program.id, "uBase");
        program.nodeCount = glGetUniformLocation(program.id, "uNodeCount");
    }
    glGenBuffers(1, &nodeBuffer_);
    glGenTextures(1, &nodeTexture_);
}

ModelRenderer::~ModelRenderer() {
    for (const auto& mesh : meshes_) {
        glDeleteBuffers(1, &mesh->vertexBuffer);
        glDeleteBuffers(1, &mesh->indexBuffer);
        glDeleteBuffers(1, &mesh->instanceBuffer);
        glDeleteVertexArrays(1, &mesh->vao);
    }
    glDeleteTextures(1, &nodeTexture_);
    glDeleteBuffers(1, &nodeBuffer_);
    for (const Program& program : programs_)
        glDeleteProgram(program.id);
}

void ModelRenderer::placeShadow(const Model& model, Mesh& mesh) {
    model.pose(-1, 0, false, pose_);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const ModelVertex& v : model.vertices) {
        const glm::vec3 p(pose_[static_cast<std::size_t>(v.node)] *
                          glm::vec4(v.position[0], v.position[1], v.position[2], 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const glm::vec3 size = (hi - lo) * 1.15f;
    // The limit applies after the 15% margin: a footprint of 4.3 m becomes 4.945 and gets a disc,
    // 4.4 m becomes 5.06 and does not. Without vertices the box stays inverted and its size is
    // hugely negative, which would pass the comparison, so that case is ruled out first.
    mesh.castsShadow = !model.vertices.empty() && std::max(size.x, size.z) < widestShadow;
    mesh.shadow = glm::mat4(1);
    mesh.shadow[0][0] = size.x;
    mesh.shadow[1][1] = 0.02f;
    mesh.shadow[2][2] = size.z;
    // Centred under the footprint rather than on the model's origin, and 3 cm above its zero
    // height, so the disc does not share its depth with ground at that height.
    mesh.shadow[3] = glm::vec4((lo.x + hi.x) / 2, 0.03f, (lo.z + hi.z) / 2, 1);
}

// The rest pose and each clip at each of its keys: the poses a clip passes through, give or take
// what turning between two keys sweeps, which the margin covers.
void ModelRenderer::placeBound(const Model& model, Mesh& mesh) {
    glm::vec3 lo(1e9f), hi(-1e9f);
    std::vector<glm::vec3> points;
    const auto gather = [&](int clip, float time) {
        model.pose(clip, time, false, pose_);
        for (const ModelVertex& v : model.vertices) {
            const glm::vec3 p(pose_[static_cast<std::size_t>(v.node)] *
                              glm::vec4(v.position[0], v.position[1], v.position[2], 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            points.push_back(p);
        }
    };
    gather(-1, 0);
    for (std::size_t c = 0; c < model.clips.size(); ++c)
        for (const ModelChannel& channel : model.clips[c].channels)
            for (const float t : channel.times)
                gather(static_cast<int>(c), t);
    // Without vertices the centre and radius stay at zero.
    if (points.empty()) return;
    mesh.boundCentre = (lo + hi) * 0.5f;
    float farthest = 0;
    for (const glm::vec3& p : points)
        farthest = std::max(farthest, glm::length(p - mesh.boundCentre));
    // A farthest point at 2 m gives 2 * 1.1 + 0.05 = 2.25 m; the fixed 5 cm leaves a margin on
    // tiny models too.
    mesh.boundRadius = farthest * 1.1f + 0.05f;
}

ModelRenderer::Mesh& ModelRenderer::meshOf(const std::shared_ptr<Model>& model) {
    auto found = byModel_.find(model.get());
    if (found != byModel_.end()) return *found->second;
    auto mesh = std::make_unique<Mesh>();
    mesh->model = model;
    mesh->indexCount = static_cast<GLsizei>(model->indices.size());
    glGenVertexArrays(1, &mesh->vao);
    // The vertex array records the attribute pointers and the index buffer bound while it is
    // current, so it is bound before them and let go after the last one.
    glBindVertexArray(mesh->vao);
    glGenBuffers(1, &mesh->vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh->vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(model->vertices.size() * sizeof(ModelVertex)),
                 model->vertices.data(), GL_STATIC_DRAW);
    struct Attribute {
        GLuint location;
        GLint size;
        std::size_t offset;
    };
    const auto vertexStride = static_cast<GLsizei>(sizeof(ModelVertex));
    for (const Attribute& a :
         {Attribute{0, 3, offsetof(ModelVertex, position)}, Attribute{1, 3, offsetof(ModelVertex, normal)},
          Attribute{2, 3, offsetof(ModelVertex, color)}, Attribute{3, 1, offsetof(ModelVertex, skin)},
          Attribute{4, 1, offsetof(ModelVertex, node)}}) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, vertexStride, gl::offset(a.offset));
    }
    glGenBuffers(1, &mesh->indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(model->indices.size() * sizeof(std::uint32_t)),
                 model->indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &mesh->instanceBuffer);
    // A pointer call captures the array buffer bound at that moment, so this one has to be bound
    // before location 5 is set. draw() refills the same buffer, which keeps the pointer valid.
    glBindBuffer(GL_ARRAY_BUFFER, mesh->instanceBuffer);
    const auto instanceStride = static_cast<GLsizei>(sizeof(Instance));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, instanceStride, gl::offset(offsetof(Instance, color)));
    glVertexAttribDivisor(5, 1);
    glBindVertexArray(0);
    placeShadow(*model, *mesh);
    placeBound(*model, *mesh);
    Mesh& out = *mesh;
    // The raw pointer stays good when meshes_ grows, since the vector moves the owning pointers
    // and not the meshes.
    byModel_[model.get()] = mesh.get();
    meshes_.push_back(std::move(mesh));
    return out;
}

const std::vector<int>& ModelRenderer::clipTable(const Model& model, const AnimatorController& controller) {
    auto key = std::make_pair(&model, &controller);
    auto found = clipTables_.find(key);
    // Built once for a pair, so state names are not matched again for each object and frame. A
    // map's entries do not move, so references handed out earlier survive an insertion.
    if (found == clipTables_.end()) found = clipTables_.emplace(key, clipsOfStates(model, controller)).first;
    return found->second;
}

void ModelRenderer::clear() {
    for (const auto& mesh : meshes_)
        for (Group& group : mesh->groups) {
            group.instances.clear();
            group.matrices.clear();
        }
    shadows_.clear();
}

void ModelRenderer::add(const SceneScan::Drawn& drawn, float clockTime, const ViewVolume& view) {
    const std::shared_ptr<Model>& model = drawn.renderer->model();
    Mesh& mesh = meshOf(model);
    // The disc is tested by itself and before the model, as it can be in view when the body is
    // not. Its radius is 0.5 because the matrix scales a shape 1 m across.
    if (mesh.castsShadow) {
        const glm::mat4 shadow = drawn.model * mesh.shadow;
        if (view.sees(shadow, glm::vec3(0), 0.5f)) shadows_.push_back(shadow);
    }
    if (!view.sees(drawn.model, mesh.boundCentre, mesh.boundRadius)) return;
    int clip = model->clipIndex("idle");
    float time = clockTime;
    bool loop = true;
    // An animator without a controller counts as none and leaves the idle clip running.
    if (const Animator* animator = drawn.animator; animator != nullptr && animator->controller()) {
        const AnimatorController& controller = *animator->controller();
        const int state = animator->currentState();
        const std::vector<int>& clips = clipTable(*model, controller);
        // A negative state has no clip and shows the rest pose.
        clip = state >= 0 && state < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(state)]
                                                                    : -1;
        time = animator->stateTime();
        loop = state >= 0 && controller.states[static_cast<std::size_t>(state)].loop;
    }
    model->pose(clip, time, loop, pose_);
    Group& group = mesh.groups[static_cast<std::size_t>(patternId(*drawn.renderer))];
    for (const glm::mat4& node : pose_) {
        // World matrices are finished here, so the shader has just the view and projection left to
        // apply. glm stores the columns one after another as 16 floats, the layout the shader
        // rebuilds from four texels.
        const glm::mat4 world = drawn.model * node;
        const float* m = &world[0][0];
        group.matrices.insert(group.matrices.end(), m, m + 16);
    }
    const Color c = shownColor(*drawn.renderer);
    group.instances.push_back({{c.r, c.g, c.b, c.a}});
}

void ModelRenderer::draw(const glm::mat4& viewProjection, const glm::vec3& lightDirection,
                         const glm::vec3& lightColor, const glm::vec3& eye, float clockTime) {
    drawCalls_ = 0;
    allMatrices_.clear();
    // Mesh by mesh and group by group: the drawing loop below walks in the same order, which lets
    // it find a group's matrices by a running sum.
    for (const auto& mesh : meshes_)
        for (const Group& group : mesh->groups)
            allMatrices_.insert(allMatrices_.end(), group.matrices.begin(), group.matrices.end());
    if (allMatrices_.empty()) return;

    glBindBuffer(GL_TEXTURE_BUFFER, nodeBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(allMatrices_.size() * sizeof(float)),
                 allMatrices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_BUFFER, nodeTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, nodeBuffer_);

    glDisable(GL_BLEND);
    int base = 0;  // in matrices, in the order they were gathered above
    for (const auto& mesh : meshes_) {
        const auto nodeCount = static_cast<int>(mesh->model->nodes.size());
        for (std::size_t p = 0; p < mesh->groups.size(); ++p) {
            const Group& group = mesh->groups[p];
            if (group.instances.empty()) continue;
            const Program& program = programs_[p];
            glUseProgram(program.id);
            glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &viewProjection[0][0]);
            program.shading.set(lightDirection, lightColor, eye, clockTime);
            glUniform1i(program.nodes, 0);
            glUniform1i(program.base, base);
            glUniform1i(program.nodeCount, nodeCount);
            glBindVertexArray(mesh->vao);
            glBindBuffer(GL_ARRAY_BUFFER, mesh->instanceBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(group.instances.size() * sizeof(Instance)),
                         group.instances.data(), GL_STREAM_DRAW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, gl::offset(0),
                                    static_cast<GLsizei>(group.instances.size()));
            ++drawCalls_;
            // Two instances of a 3-node model hold 96 floats, or 6 matrices, so the next group
            // starts 6 further on.
            base += static_cast<int>(group.matrices.size() / 16);
        }
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
}

}  // namespace croc::app::window
