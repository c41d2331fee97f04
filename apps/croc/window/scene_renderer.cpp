/*
 * Draws the 3D view from a scan of the world. Construction compiles a smooth and a flat program
 * for each pattern and builds the shape meshes, the shadow disc and the noise texture. draw()
 * works out camera and light, sorts visible shapes into batches by shape, pattern and translucency
 * while models go to the model renderer, then paints opaque things, sky, shadow discs and
 * translucent shapes in that order. It returns the view-projection matrix for what is drawn on
 * top. The colour and pattern helpers also serve the model renderer, so both treat materials
 * alike.
 */
#include "apps/croc/window/scene_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "apps/croc/window/scene_scan.hpp"
#include "apps/croc/window/shading.hpp"
#include "apps/croc/window/shape_mesh.hpp"
#include "apps/croc/window/view_volume.hpp"
#include "engine/render/camera.hpp"

namespace croc::app::window {

namespace {

// Locations 2 to 10 advance once an instance and have to match the attribute table in build(). The
// pattern position is the vertex's own position times the model's axis lengths: a point at 0.5 on
// an axis scaled by 4 lands at 2, so marks keep their size in the world however a shape is
// stretched. The flat variant passes no vNormal on; shadeVertex gets the normal in both.
const char* const vertexSource = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 iModel0;
layout(location = 3) in vec4 iModel1;
layout(location = 4) in vec4 iModel2;
layout(location = 5) in vec4 iModel3;
layout(location = 6) in vec3 iNormal0;
layout(location = 7) in vec3 iNormal1;
layout(location = 8) in vec3 iNormal2;
layout(location = 9) in vec4 iColor;
layout(location = 10) in vec4 iPattern;
uniform mat4 uViewProjection;
#if !FLAT
out vec3 vNormal;
#endif
out vec4 vColor;
out vec3 vPatternPosition;
flat out vec3 vFace;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    vec3 normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#if !FLAT
    vNormal = normal;
#endif
    vColor = iColor;
    vPatternPosition = aPosition * iPattern.yzw;
    vFace = abs(aNormal);
    shadeVertex(world.xyz, vPatternPosition, vFace, normal);
}
)";

const char* const fragmentSource = R"(
in vec4 vColor;
in vec3 vPatternPosition;
flat in vec3 vFace;
out vec4 outColor;
void main() {
    vec3 base = vColor.rgb * mix(1.0, 0.55, mark(vPatternPosition, vFace));
    outColor = vec4(shade(base), vColor.a);
}
)";

void fill(ShapeInstance& out, const glm::mat4& model, const Color& color, int pattern) {
    const float* m = &model[0][0];
    for (int i = 0; i < 16; ++i)
        out.model[i] = m[i];
    // Normals take the inverse transpose so that they stay at right angles to a stretched surface:
    // a scale of (2, 1, 1) turns into (0.5, 1, 1). A shape squashed to almost nothing on an axis
    // has no usable inverse, so the plain matrix stands in for it.
    glm::mat3 linear(model);
    glm::mat3 normal =
        std::abs(glm::determinant(linear)) > 1e-12f ? glm::transpose(glm::inverse(linear)) : linear;
    const float* n = &normal[0][0];
    for (int i = 0; i < 9; ++i)
        out.normal[i] = n[i];
    out.color[0] = color.r;
    out.color[1] = color.g;
    out.color[2] = color.b;
    out.color[3] = color.a;
    out.pattern[0] = static_cast<float>(pattern);
    out.pattern[1] = glm::length(glm::vec3(model[0]));
    out.pattern[2] = glm::length(glm::vec3(model[1]));
    out.pattern[3] = glm::length(glm::vec3(model[2]));
}

const Material* firstMaterial(const Renderer& renderer) {
    const Renderer::MaterialList& list = renderer.sharedMaterials();
    return list.empty() ? nullptr : list.items().front().get();
}

// A soft tiling noise, 64 texels a side: random values smoothed three times with their
// neighbours (wrapping), spread over the whole range of a byte.
std::vector<unsigned char> noiseTexels() {
    constexpr std::size_t side = 64;
    // Wraps on both axes, which is what makes the texture tile without a seam.
    const auto at = [](std::size_t x, std::size_t y) { return (y % side) * side + x % side; };
    std::vector<float> v(side * side);
    std::uint32_t state = 12345;
    for (float& x : v) {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, which a float holds exactly, scaled to a range from 0 up to but not
        // including 1.
        x = static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }
    for (int pass = 0; pass < 3; ++pass) {
        std::vector<float> next(v.size());
        for (std::size_t y = 0; y < side; ++y)
            for (std::size_t x = 0; x < side; ++x) {
                float sum = 0;
                // side - 1 stands for -1, as the type is unsigned: from row 5, 5 + 63 = 68 wraps
                // to row 4.
                for (std::size_t dy : {side - 1, std::size_t{0}, std::size_t{1}})
                    for (std::size_t dx : {side - 1, std::size_t{0}, std::size_t{1}})
                        sum += v[at(x + dx, y + dy)];
                next[at(x, y)] = sum / 9;
            }
        v = std::move(next);
    }
    // Averaging pulls the values towards the middle; this stretches the lowest to 0 and the
    // highest to 255. The floor on the range keeps equal values from dividing by zero.
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    std::vector<unsigned char> out(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out[i] = static_cast<unsigned char>(255.0f * (v[i] - *lo) / std::max(*hi - *lo, 1e-6f));
    return out;
}

}  // namespace

Color shownColor(const Renderer& renderer) {
    const Material* material = firstMaterial(renderer);
    if (material == nullptr) return {0.8f, 0.8f, 0.8f, 1};
    Color c = material->color;
    // Multiplied channel by channel, alpha too: 0.5 under a texture's 0.5 shows as 0.25. An alpha
    // below 1 puts a shape in the translucent pass of draw().
    if (const auto& texture = material->mainTexture) {
        c.r *= texture->color.r;
        c.g *= texture->color.g;
        c.b *= texture->color.b;
        c.a *= texture->color.a;
    }
    return c;
}

// The number picks a program and a batch, so it must stay below patternCount. A missing material
// or texture, or a name not listed here, gives 0.
int patternId(const Renderer& renderer) {
    const Material* material = firstMaterial(renderer);
    if (material == nullptr || !material->mainTexture) return 0;
    const std::string& p = material->mainTexture->pattern;
    if (p == "stripes") return 1;
    if (p == "spots") return 2;
    if (p == "checks") return 3;
    if (p == "grass") return 4;
    if (p == "water") return 5;
    return 0;
}

// The camera looks along its +Z column in a left-handed space, with depth from -1 to 1 as OpenGL
// expects. Normalising the columns takes the camera's scale out of the view.
glm::mat4 viewProjection(const glm::mat4& cameraModel, float fieldOfViewDegrees, float aspect) {
    const glm::vec3 eye(cameraModel[3]);
    glm::vec3 forward(cameraModel[2]);
    glm::vec3 up(cameraModel[1]);
    forward = glm::length(forward) > 0 ? glm::normalize(forward) : glm::vec3(0, 0, 1);
    up = glm::length(up) > 0 ? glm::normalize(up) : glm::vec3(0, 1, 0);
    // At 180 degrees the tangent of the half angle has no finite value, and at 0 the projection
    // would divide by zero.
    float fov = clamp(fieldOfViewDegrees, 1.0f, 179.0f);
    glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, 0.1f, 3000.0f);
    return projection * glm::lookAtLH(eye, eye + forward, up);
}

SceneRenderer::SceneRenderer() {
    for (std::size_t i = 0; i < programs_.size(); ++i) {
        Program& program = programs_[i];
        // The first patternCount programs are smooth and the rest flat: index patternCount + 2 is
        // pattern 2, flat.
        const int p = static_cast<int>(i % patternCount);
        const bool flat = i >= patternCount;
        program.id = gl::program(vertexShader(vertexSource, p, flat).c_str(),
                                 fragmentShader(fragmentSource, p, flat).c_str(), "the scene");
        program.viewProjection = glGetUniformLocation(program.id, "uViewProjection");
        program.shading.locate(program.id);
    }

    const std::vector<unsigned char> noise = noiseTexels();
    glGenTextures(1, &noiseTexture_);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 64, 64, 0, GL_RED, GL_UNSIGNED_BYTE, noise.data());
    // The default minifying filter expects mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);

    // The order has to be that of RenderShape's values, since draw() and drawBatches() turn a
    // shape into its index in meshes_, and back, with a cast.
    const RenderShape shapes[4] = {RenderShape::Box, RenderShape::Sphere, RenderShape::Capsule,
                                   RenderShape::Plane};
    for (int s = 0; s < 4; ++s) {
        Mesh& mesh = meshes_[static_cast<std::size_t>(s)];
        build(mesh, shapeMesh(shapes[s]));
    }
    build(shadowDisc_, shadowDisc());
    glBindVertexArray(0);
}

void SceneRenderer::build(Mesh& mesh, const MeshData& data) {
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    glGenVertexArrays(1, &mesh.vao);
    glBindVertexArray(mesh.vao);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), gl::offset(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), gl::offset(3 * sizeof(float)));
    glGenBuffers(1, &mesh.indexBuffer);
    // The index buffer's binding belongs to the vertex array, so mesh.vao has to be bound at this
    // point.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);

    glGenBuffers(1, &mesh.instanceBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(ShapeInstance));
    struct Attribute {
        GLuint location;
        GLint size;
        std::size_t offset;
    };
    // An attribute holds at most four floats, so the 4x4 matrix spreads over four locations and
    // the 3x3 one over three; column 2 of the model matrix starts 8 floats in.
    const Attribute attributes[] = {
        {2, 4, offsetof(ShapeInstance, model)},
        {3, 4, offsetof(ShapeInstance, model) + 4 * sizeof(float)},
        {4, 4, offsetof(ShapeInstance, model) + 8 * sizeof(float)},
        {5, 4, offsetof(ShapeInstance, model) + 12 * sizeof(float)},
        {6, 3, offsetof(ShapeInstance, normal)},
        {7, 3, offsetof(ShapeInstance, normal) + 3 * sizeof(float)},
        {8, 3, offsetof(ShapeInstance, normal) + 6 * sizeof(float)},
        {9, 4, offsetof(ShapeInstance, color)},
        {10, 4, offsetof(ShapeInstance, pattern)},
    };
    for (const Attribute& a : attributes) {
        glEnableVertexAttribArray(a.location);
        glVertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride, gl::offset(a.offset));
        glVertexAttribDivisor(a.location, 1);
    }
    glBindVertexArray(0);
}

SceneRenderer::~SceneRenderer() {
    auto release = [](Mesh& mesh) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
        glDeleteBuffers(1, &mesh.instanceBuffer);
        glDeleteVertexArrays(1, &mesh.vao);
    };
    for (Mesh& mesh : meshes_)
        release(mesh);
    release(shadowDisc_);
    glDeleteTextures(1, &noiseTexture_);
    for (const Program& program : programs_)
        glDeleteProgram(program.id);
}

// What lies under a model's shadow keeps 0.65² of its colour.
constexpr float shadowAlpha = 1 - 0.65f * 0.65f;

void SceneRenderer::drawShadows() {
    // Relies on the uniforms, blending and depth state that draw() has set by now, and on models_
    // having gathered this frame's discs.
    glUseProgram(program(0, true).id);
    shadows_.resize(models_.shadows().size());
    for (std::size_t i = 0; i < shadows_.size(); ++i)
        fill(shadows_[i], models_.shadows()[i], {0, 0, 0, shadowAlpha}, 0);
    if (shadows_.empty()) return;
    glBindVertexArray(shadowDisc_.vao);
    glBindBuffer(GL_ARRAY_BUFFER, shadowDisc_.instanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(ShapeInstance)),
                 shadows_.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, shadowDisc_.indexCount, GL_UNSIGNED_INT, gl::offset(0),
                            static_cast<GLsizei>(shadows_.size()));
}

void SceneRenderer::drawBatches(bool translucent) {
    for (int p = 0; p < patternCount; ++p) {
        // Tracks the program in use, so neighbouring shapes that share one skip the switch; 0 is
        // no program's name, so the first batch drawn sets its own. The order by distance holds
        // within a batch, while the batches themselves go by pattern and then by shape.
        GLuint bound = 0;
        for (std::size_t s = 0; s < meshes_.size(); ++s) {
            Mesh& mesh = meshes_[s];
            const Batch& batch = mesh.batch(p, translucent);
            if (batch.instances.empty()) continue;
            const GLuint id = program(p, flatFaced(static_cast<RenderShape>(s))).id;
            if (id != bound) glUseProgram(id);
            bound = id;
            glBindVertexArray(mesh.vao);
            glBindBuffer(GL_ARRAY_BUFFER, mesh.instanceBuffer);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(batch.instances.size() * sizeof(ShapeInstance)),
                         batch.instances.data(), GL_STREAM_DRAW);
            glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, gl::offset(0),
                                    static_cast<GLsizei>(batch.instances.size()));
        }
    }
}

glm::mat4 SceneRenderer::draw(const SceneScan& scan, int width, int height, float clockTime) {
    glViewport(0, 0, width, height);
    // To the horizon's colour: the sky paints what the opaque shapes leave above the horizon, and
    // below it the sky is that colour alone.
    glClearColor(skyRgb[0], skyRgb[1], skyRgb[2], 1);
    // Depth is cleared only while depth writes are on, which is one reason the end of draw() turns
    // them back on.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    glm::mat4 vp;
    glm::vec3 eye(0, 8, -14);
    if (const Camera* camera = scan.camera()) {
        vp = viewProjection(scan.cameraModel(), camera->fieldOfView, aspect);
        eye = glm::vec3(scan.cameraModel()[3]);
    } else {
        vp = glm::perspectiveLH_NO(glm::radians(60.0f), aspect, 0.1f, 3000.0f) *
             glm::lookAtLH(eye, glm::vec3(0), glm::vec3(0, 1, 0));
    }

    glm::vec3 lightDirection = glm::normalize(glm::vec3(0.3f, -1.0f, 0.45f));
    glm::vec3 lightColor(1);
    if (const Light* light = scan.light()) {
        glm::vec3 f(scan.lightModel()[2]);
        // The light shines along its +Z column; a column of zero length keeps the default
        // direction.
        if (glm::length(f) > 0) lightDirection = glm::normalize(f);
        lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    }

    // Opaque shapes nearest first, so hidden surfaces fail the depth test before shading;
    // translucent ones farthest first, so each blends over what lies behind it.
    const ViewVolume view(vp);
    models_.clear();
    for (Mesh& mesh : meshes_)
        for (Batch& batch : mesh.batches)
            batch.order.clear();
    for (const SceneScan::Drawn& d : scan.renderers()) {
        if (d.renderer->drawsModel()) {
            models_.add(d, clockTime, view);
            continue;
        }
        const RenderShape shape = d.renderer->shape();
        if (!view.sees(d.model, glm::vec3(0), boundRadius(shape))) continue;
        // The squared distance sorts like the distance and needs no root: an offset of (3, 4, 0)
        // gives 25.
        const glm::vec3 offset = glm::vec3(d.model[3]) - eye;
        Mesh& mesh = meshes_[static_cast<std::size_t>(shape)];
        mesh.batch(patternId(*d.renderer), shownColor(*d.renderer).a < 1)
            .order.emplace_back(glm::dot(offset, offset), &d);
    }
    for (Mesh& mesh : meshes_)
        for (std::size_t b = 0; b < mesh.batches.size(); ++b) {
            Batch& batch = mesh.batches[b];
            // Even batches are the opaque ones, odd batches the translucent ones.
            if (b % 2 == 0)
                std::sort(batch.order.begin(), batch.order.end(),
                          [](const auto& x, const auto& y) { return x.first < y.first; });
            else
                std::sort(batch.order.begin(), batch.order.end(),
                          [](const auto& x, const auto& y) { return x.first > y.first; });
            batch.instances.resize(batch.order.size());
            for (std::size_t i = 0; i < batch.order.size(); ++i) {
                const SceneScan::Drawn& d = *batch.order[i].second;
                fill(batch.instances[i], d.model, shownColor(*d.renderer), patternId(*d.renderer));
            }
        }

    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0 + noiseUnit);
    glBindTexture(GL_TEXTURE_2D, noiseTexture_);
    models_.draw(vp, lightDirection, lightColor, eye, clockTime);
    // Uniforms stay with their program, so setting them once here serves drawBatches() and
    // drawShadows(), which just switch programs.
    for (const Program& program : programs_) {
        glUseProgram(program.id);
        glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, &vp[0][0]);
        program.shading.set(lightDirection, lightColor, eye, clockTime);
    }
    drawBatches(false);
    sky_.draw(vp, eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // What follows is still tested against the opaque depth but writes none, so translucent
    // surfaces cannot hide one another. The shadow discs go first, so a translucent shape standing
    // over one blends on top of it.
    glDepthMask(GL_FALSE);
    drawShadows();
    drawBatches(true);
    glDepthMask(GL_TRUE);
    // models_.draw() can leave unit 0 active, so the noise unit is selected again before its
    // texture is let go.
    glActiveTexture(GL_TEXTURE0 + noiseUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    return vp;
}

}  // namespace croc::app::window
