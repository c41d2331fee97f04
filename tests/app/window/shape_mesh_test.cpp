// The shapes a Renderer draws: unit sizes as scene files expect them.
#ifdef CROC_WINDOW

#include "apps/croc/window/shape_mesh.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/model.hpp"

namespace croc::test {
namespace {

using app::window::MeshData;
using app::window::shapeMesh;

// Measures the generated shape meshes and checks that the flat-face rule holds. The parameterized
// test takes each shape's extents, normals, indices and culling radius against a table of half
// extents at the end of the file. A second test compares the triangles of each shape with what
// flatFaced reports, then demands one normal a triangle from the .glb models in scenes/models.
// Both read the shapes' vertices as six floats each, position first and normal after.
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

    // The bounds start inside out, so the first vertex replaces both.
    Vec3 lo(1e9f), hi(-1e9f);
    float farthest = 0;
    for (std::size_t v = 0; v < m.vertexCount(); ++v) {
        // For example, vertex 2 has its position in floats 12 to 14 and its normal in 15 to 17.
        const Vec3 p(m.vertices[v * 6], m.vertices[v * 6 + 1], m.vertices[v * 6 + 2]);
        const Vec3 n(m.vertices[v * 6 + 3], m.vertices[v * 6 + 4], m.vertices[v * 6 + 5]);
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
        farthest = std::max(farthest, glm::length(p));
        EXPECT_NEAR(glm::length(n), 1, 1e-4);
        // The plane lies at y = 0, so the dot product of an upward or a downward normal with any
        // of its points is 0 and could not tell them apart; its normal is compared exactly. The
        // other shapes are convex around the origin, where an outward normal never points against
        // the position, bar rounding.
        if (c.shape == RenderShape::Plane)
            EXPECT_EQ(n, Vec3(0, 1, 0));
        else
            EXPECT_GE(glm::dot(n, p), -1e-5) << "a normal points inwards at vertex " << v;
    }
    // Testing both ends shows that the shape is centred as well as the right size: the capsule
    // must span -1 to 1 in y.
    for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(hi[a], c.halfExtent[a], 1e-4) << "axis " << a;
        EXPECT_NEAR(lo[a], -c.halfExtent[a], 1e-4) << "axis " << a;
    }
    // The sphere the 3D pass culls the shape by holds it, and no more than a hair beyond.
    EXPECT_LE(farthest, app::window::boundRadius(c.shape));
    // The box's farthest vertex is a corner at sqrt(0.75), about 0.866, so its radius must lie
    // between that and 0.867.
    EXPECT_GT(farthest, app::window::boundRadius(c.shape) - 1e-3f);
}

// A triangle whose three corners carry one normal.
template <typename Normal>
bool flatTriangle(const Normal& a, const Normal& b, const Normal& c) {
    return glm::length(a - b) < 1e-5f && glm::length(a - c) < 1e-5f;
}

// The 3D pass lights flat faces per vertex, which is exact only where a triangle has one normal:
// the shapes it takes for flat, and every shipped model.
TEST(FlatFaces, TheShapesLitPerVertexAndEveryShippedModelHaveOneNormalATriangle) {
    for (const RenderShape shape :
         {RenderShape::Box, RenderShape::Sphere, RenderShape::Capsule, RenderShape::Plane}) {
        const MeshData m = shapeMesh(shape);
        auto normal = [&](std::uint32_t v) {
            return Vec3(m.vertices[v * 6 + 3], m.vertices[v * 6 + 4], m.vertices[v * 6 + 5]);
        };
        // One smooth triangle makes this false for good. The comparison below works both ways, so
        // a smooth shape must also be reported as not flat.
        bool flat = true;
        for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3)
            flat = flat &&
                   flatTriangle(normal(m.indices[t]), normal(m.indices[t + 1]), normal(m.indices[t + 2]));
        EXPECT_EQ(flat, app::window::flatFaced(shape)) << shapeName(shape);
    }
    // The skip comes after the shapes, so they are checked even in a build that cannot load
    // models.
    if (!modelFilesSupported()) GTEST_SKIP() << "this build reads no model files (no libtinygltf-dev)";
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(CROC_SOURCE_DIR "/scenes/models")) {
        if (entry.path().extension() != ".glb") continue;
        Model model;
        ASSERT_TRUE(loadModelFile(entry.path().string(), model)) << model.error;
        ++read;
        auto normal = [&](std::uint32_t v) { return Vec3(glm::make_vec3(model.vertices[v].normal)); };
        for (std::size_t t = 0; t + 2 < model.indices.size(); t += 3)
            ASSERT_TRUE(flatTriangle(normal(model.indices[t]), normal(model.indices[t + 1]),
                                     normal(model.indices[t + 2])))
                << entry.path().filename() << ": triangle " << t / 3 << " is smooth";
    }
    // Without this a folder holding no .glb file would pass with nothing checked.
    EXPECT_GT(read, 0);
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
