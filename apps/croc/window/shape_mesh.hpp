#pragma once
// The shapes a Renderer names, as triangle meshes of unit size centred on the
// object: a box 1 m a side, a sphere 1 m across, a capsule 2 m tall and 1 m
// across (along y), a plane 10 m a side in x and z facing up.

#include <cstdint>
#include <vector>

#include "engine/render/renderer.hpp"

namespace croc::app::window {

struct MeshData {
    std::vector<float> vertices;  // position xyz, normal xyz
    std::vector<std::uint32_t> indices;
    std::size_t vertexCount() const { return vertices.size() / 6; }
};

MeshData shapeMesh(RenderShape shape);
// The disc a model's shadow is drawn as: the sphere's equator, flat at y = 0, facing up.
MeshData shadowDisc();

// Whether the shape's every triangle has one normal at its three corners (the box and the plane):
// the 3D pass then works its light out per vertex.
constexpr bool flatFaced(RenderShape shape) {
    return shape == RenderShape::Box || shape == RenderShape::Plane;
}

// The radius of the sphere about the shape's middle that holds it (a hair over, for rounding).
constexpr float boundRadius(RenderShape shape) {
    switch (shape) {
        case RenderShape::Box:
            return 0.8661f;  // half the diagonal of a unit cube
        case RenderShape::Sphere:
            return 0.5001f;
        case RenderShape::Capsule:
            return 1.0001f;
        case RenderShape::Plane:
            return 7.0711f;  // half the diagonal of 10 m by 10 m
    }
    return 0;
}

}  // namespace croc::app::window
