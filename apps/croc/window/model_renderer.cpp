#include "apps/croc/window/model_renderer.hpp"

#include <cstring>

#include "apps/croc/window/scene_renderer.hpp"
#include "engine/anim/animator.hpp"
#include "engine/render/renderer.hpp"

namespace croc::app::window {

namespace {

const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
layout(location = 3) in float aSkin;
layout(location = 4) in float aNode;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iPattern;
uniform mat4 uViewProjection;
uniform samplerBuffer uNodes;
uniform int uBase;
uniform int uNodeCount;
out vec3 vNormal;
out vec3 vColor;
out vec3 vPatternPosition;
flat out vec3 vFace;
flat out int vPattern;
flat out float vSkin;
void main() {
    int m = (uBase + gl_InstanceID * uNodeCount + int(aNode + 0.5)) * 4;
    mat4 model = mat4(texelFetch(uNodes, m), texelFetch(uNodes, m + 1), texelFetch(uNodes, m + 2),
                      texelFetch(uNodes, m + 3));
    gl_Position = uViewProjection * (model * vec4(aPosition, 1.0));
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = mix(aColor, aColor * iColor.rgb, aSkin);
    vPatternPosition = aPosition * 1.5;
    vFace = abs(aNormal);
    vPattern = int(iPattern.x + 0.5);
    vSkin = aSkin;
}
)";

const char* const fragmentSource = R"(#version 330 core
in vec3 vNormal;
in vec3 vColor;
in vec3 vPatternPosition;
flat in vec3 vFace;
flat in int vPattern;
flat in float vSkin;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
out vec4 outColor;
float mark(int kind, vec3 p) {
    vec2 q = vFace.x >= vFace.y && vFace.x >= vFace.z ? p.zy : (vFace.y >= vFace.z ? p.xz : p.xy);
    if (kind == 1) return step(0.5, fract(q.y * 2.5 + q.x * 0.5));
    if (kind == 2) return step(length(fract(q * 2.0) - 0.5), 0.3);
    if (kind == 3) { vec2 f = floor(q * 2.0); return mod(f.x + f.y, 2.0); }
    return 0.0;
}
void main() {
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 base = vColor * mix(1.0, 0.55, mark(vPattern, vPatternPosition) * vSkin);
    outColor = vec4(base * (0.4 + 0.6 * diffuse * uLightColor), 1.0);
}
)";

}  // namespace

std::vector<int> clipsOfStates(const Model& model, const AnimatorController& controller) {
    std::vector<int> out;
    out.reserve(controller.states.size());
    for (const AnimatorState& s : controller.states)
        out.push_back(model.clipIndex(s.name));
    return out;
}

ModelRenderer::ModelRenderer() {
    program_ = gl::program(vertexSource, fragmentSource, "the models");
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    lightDir_ = glGetUniformLocation(program_, "uLightDirection");
    lightColor_ = glGetUniformLocation(program_, "uLightColor");
    nodes_ = glGetUniformLocation(program_, "uNodes");
    base_ = glGetUniformLocation(program_, "uBase");
    nodeCount_ = glGetUniformLocation(program_, "uNodeCount");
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
    glDeleteProgram(program_);
}

ModelRenderer::Mesh& ModelRenderer::meshOf(const std::shared_ptr<Model>& model) {
    auto found = byModel_.find(model.get());
    if (found != byModel_.end()) return *found->second;
    auto mesh = std::make_unique<Mesh>();
    mesh->model = model;
    mesh->indexCount = static_cast<GLsizei>(model->indices.size());
    glGenVertexArrays(1, &mesh->vao);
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
    glBindBuffer(GL_ARRAY_BUFFER, mesh->instanceBuffer);
    const auto instanceStride = static_cast<GLsizei>(sizeof(Instance));
    for (const Attribute& a :
         {Attribute{5, 4, offsetof(Instance, color)}, Attribute{6, 4, offsetof(Instance, pattern)}}) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, instanceStride, gl::offset(a.offset));
        glVertexAttribDivisor(a.location, 1);
    }
    glBindVertexArray(0);
    Mesh& out = *mesh;
    byModel_[model.get()] = mesh.get();
    meshes_.push_back(std::move(mesh));
    return out;
}

const std::vector<int>& ModelRenderer::clipTable(const Model& model, const AnimatorController& controller) {
    auto key = std::make_pair(&model, &controller);
    auto found = clipTables_.find(key);
    if (found == clipTables_.end()) found = clipTables_.emplace(key, clipsOfStates(model, controller)).first;
    return found->second;
}

void ModelRenderer::clear() {
    for (const auto& mesh : meshes_) {
        mesh->instances.clear();
        mesh->matrices.clear();
    }
}

void ModelRenderer::add(const SceneScan::Drawn& drawn, float clockTime) {
    const std::shared_ptr<Model>& model = drawn.renderer->model();
    Mesh& mesh = meshOf(model);
    int clip = model->clipIndex("idle");
    float time = clockTime;
    bool loop = true;
    if (const Animator* animator = drawn.animator; animator != nullptr && animator->controller()) {
        const AnimatorController& controller = *animator->controller();
        const int state = animator->currentState();
        const std::vector<int>& clips = clipTable(*model, controller);
        clip = state >= 0 && state < static_cast<int>(clips.size()) ? clips[static_cast<std::size_t>(state)]
                                                                    : -1;
        time = animator->stateTime();
        loop = state >= 0 && controller.states[static_cast<std::size_t>(state)].loop;
    }
    model->pose(clip, time, loop, pose_);
    for (const glm::mat4& node : pose_) {
        const glm::mat4 world = drawn.model * node;
        const float* m = &world[0][0];
        mesh.matrices.insert(mesh.matrices.end(), m, m + 16);
    }
    const Color c = shownColor(*drawn.renderer);
    mesh.instances.push_back(
        {{c.r, c.g, c.b, c.a}, {static_cast<float>(patternId(*drawn.renderer)), 0, 0, 0}});
}

void ModelRenderer::draw(const glm::mat4& viewProjection, const glm::vec3& lightDirection,
                         const glm::vec3& lightColor) {
    drawCalls_ = 0;
    allMatrices_.clear();
    for (const auto& mesh : meshes_)
        allMatrices_.insert(allMatrices_.end(), mesh->matrices.begin(), mesh->matrices.end());
    if (allMatrices_.empty()) return;

    glBindBuffer(GL_TEXTURE_BUFFER, nodeBuffer_);
    glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(allMatrices_.size() * sizeof(float)),
                 allMatrices_.data(), GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_BUFFER, nodeTexture_);
    glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, nodeBuffer_);

    glDisable(GL_BLEND);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform3f(lightDir_, lightDirection.x, lightDirection.y, lightDirection.z);
    glUniform3f(lightColor_, lightColor.x, lightColor.y, lightColor.z);
    glUniform1i(nodes_, 0);
    int base = 0;  // in matrices
    for (const auto& mesh : meshes_) {
        if (mesh->instances.empty()) continue;
        const auto nodeCount = static_cast<int>(mesh->model->nodes.size());
        glBindVertexArray(mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh->instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->instances.size() * sizeof(Instance)),
                     mesh->instances.data(), GL_STREAM_DRAW);
        glUniform1i(base_, base);
        glUniform1i(nodeCount_, nodeCount);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, gl::offset(0),
                                static_cast<GLsizei>(mesh->instances.size()));
        ++drawCalls_;
        base += static_cast<int>(mesh->matrices.size() / 16);
    }
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_BUFFER, 0);
}

}  // namespace croc::app::window
