#include "apps/croc/window/shape_mesh.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/math.hpp"

namespace croc::app::window {

namespace {

constexpr int sphereSides = 12;

void vertex(MeshData& m, const Vec3& p, const Vec3& n) {
    m.vertices.insert(m.vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
}

void quad(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

MeshData box() {
    MeshData m;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face, chosen so that u x v = n.
        Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        Vec3 v = glm::cross(n, u);
        u = glm::cross(v, n);
        auto base = static_cast<std::uint32_t>(m.vertexCount());
        const Vec3 c = n * 0.5f;
        vertex(m, c - u * 0.5f - v * 0.5f, n);
        vertex(m, c + u * 0.5f - v * 0.5f, n);
        vertex(m, c + u * 0.5f + v * 0.5f, n);
        vertex(m, c - u * 0.5f + v * 0.5f, n);
        quad(m, base, base + 3, base + 2, base + 1);
    }
    return m;
}

// Rings of a surface of revolution around y: each ring a height and a radius,
// with the normal's y share; `sides` vertices around (plus a seam copy).
struct Ring {
    float y, radius, normalY, normalR;
};

MeshData revolve(const std::vector<Ring>& rings, int sides) {
    MeshData m;
    for (const Ring& r : rings) {
        for (int i = 0; i <= sides; ++i) {
            float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
            Vec3 dir(std::cos(a), 0, std::sin(a));
            vertex(m, dir * r.radius + Vec3(0, r.y, 0),
                   glm::normalize(dir * r.normalR + Vec3(0, r.normalY, 0)));
        }
    }
    const auto stride = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t ring = 0; ring + 1 < rings.size(); ++ring)
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(sides); ++i) {
            std::uint32_t a = ring * stride + i;
            std::uint32_t b = a + stride;
            quad(m, a, b, b + 1, a + 1);
        }
    return m;
}

// A sphere of `radius` whose two halves sit `gap` apart (a capsule when the gap is not 0).
MeshData roundShape(float radius, float gap, int stacks, int sides) {
    std::vector<Ring> rings;
    for (int s = 0; s <= stacks; ++s) {
        float phi = std::numbers::pi_v<float> * static_cast<float>(s) /
                    static_cast<float>(stacks);  // 0 at the bottom
        float ny = -std::cos(phi);
        float nr = std::sin(phi);
        float offset = ny < 0 ? -gap / 2 : gap / 2;
        if (gap > 0 && s == stacks / 2) {  // the equator: one ring for each half, joined by the sides
            rings.push_back({-gap / 2, radius, 0, 1});
            rings.push_back({gap / 2, radius, 0, 1});
            continue;
        }
        rings.push_back({ny * radius + offset, nr * radius, ny, nr});
    }
    return revolve(rings, sides);
}

// A few cells rather than one quad, so what is worked out per vertex (fog, the ground's
// mottling) varies across a scaled-up ground; few, as a software rasteriser pays for every
// triangle it sets up, and far away a fine grid's triangles are smaller than a pixel.
MeshData plane() {
    constexpr std::uint32_t cells = 8;
    MeshData m;
    const Vec3 up(0, 1, 0);
    for (std::uint32_t z = 0; z <= cells; ++z)
        for (std::uint32_t x = 0; x <= cells; ++x)
            vertex(m,
                   {10.0f * static_cast<float>(x) / cells - 5, 0, 10.0f * static_cast<float>(z) / cells - 5},
                   up);
    for (std::uint32_t z = 0; z < cells; ++z)
        for (std::uint32_t x = 0; x < cells; ++x) {
            const std::uint32_t a = z * (cells + 1) + x;
            quad(m, a, a + cells + 1, a + cells + 2, a + 1);
        }
    return m;
}

}  // namespace

MeshData shadowDisc() {
    return revolve({{0, 0, 1, 0}, {0, 0.5f, 1, 0}}, sphereSides);
}

MeshData shapeMesh(RenderShape shape) {
    switch (shape) {
        case RenderShape::Box:
            return box();
        case RenderShape::Sphere:
            return roundShape(0.5f, 0, 8, sphereSides);
        case RenderShape::Capsule:
            return roundShape(0.5f, 1, 8, sphereSides);
        case RenderShape::Plane:
            return plane();
    }
    return box();
}

}  // namespace croc::app::window
