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

}  // namespace croc::app::window
