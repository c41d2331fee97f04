// The shapes a Renderer draws: unit sizes as scene files expect them.
#ifdef CROC_WINDOW

#include "apps/croc/window/shape_mesh.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace croc::test {
namespace {

using app::window::MeshData;
using app::window::shapeMesh;

struct ShapeCase {
    RenderShape shape;
    Vec3 halfExtent;
};

class ShapeMeshTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeMeshTest, FitsItsUnitSizeWithOutwardNormalsAndGoodIndices) {
    const ShapeCase c = GetParam();
    const MeshData m = shapeMesh(c.shape);
    ASSERT_GT(m.vertexCount(), 3u);
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices)
        ASSERT_LT(i, m.vertexCount());

    Vec3 lo(1e9f), hi(-1e9f);
    for (std::size_t v = 0; v < m.vertexCount(); ++v) {
        const Vec3 p(m.vertices[v * 6], m.vertices[v * 6 + 1], m.vertices[v * 6 + 2]);
        const Vec3 n(m.vertices[v * 6 + 3], m.vertices[v * 6 + 4], m.vertices[v * 6 + 5]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        EXPECT_NEAR(glm::length(n), 1, 1e-4);
        if (c.shape == RenderShape::Plane)
            EXPECT_EQ(n, Vec3(0, 1, 0));
        else
            EXPECT_GE(glm::dot(n, p), -1e-5) << "a normal points inwards at vertex " << v;
    }
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4) << "axis " << a;
        EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4) << "axis " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeMeshTest,
                         ::testing::Values(ShapeCase{RenderShape::Box, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{RenderShape::Sphere, {0.5f, 0.5f, 0.5f}},
                                           ShapeCase{RenderShape::Capsule, {0.5f, 1.0f, 0.5f}},
                                           ShapeCase{RenderShape::Plane, {5.0f, 0.0f, 5.0f}}),
                         [](const auto& param) { return std::string(shapeName(param.param.shape)); });

}  // namespace
}  // namespace croc::test

#endif  // CROC_WINDOW
