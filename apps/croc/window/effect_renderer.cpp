/*
 * Turns emitting particle systems and recorded trails into coloured vertices and draws them
 * blended over the 3D view. Sprites keep no state between frames: draw works out their places
 * afresh from game time. Trails do keep state: track stores where the objects have been in
 * trails_, and draw reads what the last track left there, so track runs first, on the same clock.
 * Both kinds share one shader program and one vertex buffer, filled and drawn in turn.
 */
#include "apps/croc/window/effect_renderer.hpp"

#include <cmath>
#include <glm/geometric.hpp>

#include "apps/croc/window/scene_scan.hpp"

namespace croc::app::window {

namespace {

// Dividing by w shrinks a sprite with distance. The floor of 0.1 on w avoids a division by zero
// near the eye, and the floor of 1 keeps far sprites at least a pixel wide.
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aSize;
uniform mat4 uViewProjection;
uniform float uViewportHeight;
out vec4 vColor;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    gl_PointSize = max(aSize * uViewportHeight / max(gl_Position.w, 0.1), 1.0);
    vColor = aColor;
}
)";

// With uSprites at 1 the square point is cut to a disc of radius 0.5 whose rim fades out from 0.3.
// Lines must set it to 0, since gl_PointCoord means nothing for them.
const char* const fragmentSource = R"(#version 330 core
in vec4 vColor;
uniform int uSprites;
out vec4 outColor;
void main() {
    float a = vColor.a;
    if (uSprites == 1) {
        float d = length(gl_PointCoord - vec2(0.5));
        if (d > 0.5) discard;
        a *= 1.0 - smoothstep(0.3, 0.5, d);
    }
    outColor = vec4(vColor.rgb, a);
}
)";

constexpr double spriteLife = 1.4;  // seconds a sprite lives

// A hash to 0..1 of two integers.
float hash01(std::uint32_t a, std::uint32_t b) {
    // Unsigned arithmetic wraps on overflow, so the same pair gives the same value each time. The
    // low 24 bits are kept because a float holds them exactly; both 0 and 1 can come out.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

void setColor(EffectVertex& v, float r, float g, float b, float a) {
    v.color[0] = r;
    v.color[1] = g;
    v.color[2] = b;
    v.color[3] = a;
}

}  // namespace

void particleSprites(const Vec3& origin, double time, std::uint32_t seed, std::vector<EffectVertex>& out) {
    const int n = EffectRenderer::spritesPerSystem;
    for (int i = 0; i < n; ++i) {
        // Sprites are born one after another; each life draws new directions.
        double phase = time / spriteLife + static_cast<double>(i) / n;
        // The whole part of phase counts the sprite's lives and the rest is its age. At time 0.7,
        // sprite 6 of 24 has phase 0.5 + 0.25 = 0.75: life 0, age 1.05 s.
        auto cycle = static_cast<std::uint32_t>(std::floor(phase));
        auto age = static_cast<float>((phase - std::floor(phase)) * spriteLife);
        // The step of 131 per life exceeds the 24 sprites, so one system's ids don't repeat from
        // one life to the next. The id is fixed for a whole life, which keeps the sprite on one
        // smooth path.
        const auto id = static_cast<std::uint32_t>(i) + cycle * 131u + seed * 7919u;
        float angle = hash01(id, 1) * 6.2831853f;
        float spread = 0.4f + hash01(id, 2) * 0.8f;
        float rise = 1.5f + hash01(id, 3) * 1.5f;
        // Sideways motion is steady while height follows a parabola. A rise of 1.5 peaks at 0.625
        // s and ends about 0.25 below the origin; a rise of 3 ends about 1.85 above it.
        Vec3 p = origin + Vec3(std::cos(angle) * spread * age, rise * age - 1.2f * age * age,
                               std::sin(angle) * spread * age);
        float life = 1.0f - age / static_cast<float>(spriteLife);
        EffectVertex v{};
        v.position[0] = p.x;
        v.position[1] = p.y;
        v.position[2] = p.z;
        setColor(v, 0.85f, 0.92f, 1.0f, 0.8f * life);
        v.size = 0.12f + 0.25f * life;
        out.push_back(v);
    }
}

EffectRenderer::EffectRenderer() {
    program_ = gl::program(vertexSource, fragmentSource, "the effects");
    viewProjection_ = glGetUniformLocation(program_, "uViewProjection");
    viewportHeight_ = glGetUniformLocation(program_, "uViewportHeight");
    sprites_ = glGetUniformLocation(program_, "uSprites");
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // The attribute numbers 0, 1 and 2 match the layout locations in the vertex shader, and the
    // offsets follow EffectVertex; a change to one needs the others changed too.
    const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, gl::offset(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, gl::offset(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, gl::offset(offsetof(EffectVertex, size)));
    glBindVertexArray(0);
}

EffectRenderer::~EffectRenderer() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
}

EffectRenderer::Trail* EffectRenderer::trailFor(const TrailRenderer& trail) {
    for (Trail& t : trails_)
        if (t.trail.get() == &trail) return &t;
    return nullptr;
}

void EffectRenderer::track(const SceneScan& scan, double time) {
    // Marks each trail unseen; those the scan doesn't name again are dropped at the end, together
    // with their points.
    for (Trail& t : trails_)
        t.seen = false;
    for (const SceneScan::Effect& e : scan.trails()) {
        auto& renderer = static_cast<TrailRenderer&>(*e.component);
        Trail* t = trailFor(renderer);
        if (t == nullptr) {
            // emplace_back can move the whole vector, so the pointer is taken only afterwards and
            // isn't kept past this pass.
            trails_.emplace_back();
            t = &trails_.back();
            t->trail = &renderer;
        }
        t->seen = true;
        // Points older than the trail's time fall off its end.
        while (t->count > 0 && time - t->times[t->first] > renderer.time) {
            t->first = (t->first + 1) % trailPoints;
            --t->count;
        }
        // Points have already aged by now, so a trail that stops emitting still shrinks away
        // instead of vanishing at once.
        if (!renderer.emitting) continue;
        const Vec3 p(e.model[3]);
        if (t->count > 0) {
            int last = (t->first + t->count - 1) % trailPoints;
            // An object that has moved less than 0.05 since the last point adds none, so one at
            // rest doesn't fill the ring.
            if (glm::length(p - t->points[last]) < 0.05f) continue;
        }
        if (t->count == trailPoints) {
            t->first = (t->first + 1) % trailPoints;
            --t->count;
        }
        // The points form a ring: with first 90 and count 10, the newest is at 99 % 96 = 3 and the
        // next goes to 4. A full ring has given up its oldest point just above.
        int at = (t->first + t->count) % trailPoints;
        t->points[at] = p;
        t->times[at] = time;
        ++t->count;
    }
    std::erase_if(trails_, [](const Trail& t) { return !t.seen || !t.trail.valid(); });
}

void EffectRenderer::draw(const SceneScan& scan, const glm::mat4& viewProjection, int viewportHeight,
                          double time) {
    spriteVertices_.clear();
    lines_.clear();
    std::uint32_t seed = 0;
    for (const SceneScan::Effect& e : scan.particles()) {
        // Counted for silent systems too, so one that stops emitting doesn't change the seeds, and
        // so the sprites, of those after it.
        ++seed;
        if (!static_cast<const ParticleSystem&>(*e.component).isEmitting()) continue;
        particleSprites(Vec3(e.model[3]), time, seed, spriteVertices_);
    }
    for (const Trail& t : trails_) {
        const auto life = static_cast<float>(t.trail->time > 0 ? t.trail->time : 1);
        // GL_LINES takes vertices in pairs, so inner points are written twice: 4 points give 3
        // segments and 6 vertices. A single point draws nothing.
        for (int i = 0; i + 1 < t.count; ++i) {
            for (int k = 0; k < 2; ++k) {
                int at = (t.first + i + k) % trailPoints;
                EffectVertex v{};
                v.position[0] = t.points[at].x;
                v.position[1] = t.points[at].y;
                v.position[2] = t.points[at].z;
                float fade = clamp01(1.0f - static_cast<float>(time - t.times[at]) / life);
                setColor(v, 1, 1, 1, 0.9f * fade);
                lines_.push_back(v);
            }
        }
    }
    if (spriteVertices_.empty() && lines_.empty()) return;

    glEnable(GL_DEPTH_TEST);
    // Effects are still hidden by nearer solid things but write no depth, so they don't cut holes
    // in one another. The mask is turned back on at the end, as it would also block a later depth
    // clear.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, &viewProjection[0][0]);
    glUniform1f(viewportHeight_, static_cast<float>(viewportHeight));
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Replaces the buffer's whole contents, so each kind is drawn before the next upload.
    auto upload = [](const std::vector<EffectVertex>& v) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(EffectVertex)), v.data(),
                     GL_STREAM_DRAW);
    };
    if (!spriteVertices_.empty()) {
        upload(spriteVertices_);
        glUniform1i(sprites_, 1);
        glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(spriteVertices_.size()));
    }
    if (!lines_.empty()) {
        upload(lines_);
        glUniform1i(sprites_, 0);
        glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lines_.size()));
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

}  // namespace croc::app::window
