// What the window finds to draw after a frame, and the colours and view it
// draws them with (no display needed).
#ifdef CROC_WINDOW

#include "apps/croc/window/scene_scan.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "apps/croc/window/scene_renderer.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_element.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using app::window::SceneScan;

// Builds a small world from this scene, runs one frame, and checks what a scan then lists for
// drawing and sound. The fixture scans once before each test, and the tests read that result; a
// test that switches an object off scans again, because the lists change when a scan runs. The
// colour and pattern checks start from a scanned renderer and read its material. The
// view-projection test needs no world and works on bare matrices. The scene mixes in disabled
// components, an inactive parent and equal camera depths, so names, order and numbers here are
// tied to the expectations below.
const char* scene = R"({
  "assets": {
    "textures": { "skin": { "color": [0.5, 1, 0.5, 1], "pattern": "stripes" }, "plain": { "color": [1, 1, 1] } },
    "materials": { "Croc": { "texture": "skin", "color": [0.4, 0.6, 1, 1] }, "Rock": { "texture": "plain", "color": [0.3, 0.3, 0.3] } },
    "clips": { "click": { "length": 0.2 } }
  },
  "objects": [
    { "name": "Far", "components": [ { "type": "Camera", "fields": { "depth": 1 } } ] },
    { "name": "Main", "components": [ { "type": "Camera", "fields": { "depth": 5, "fieldOfView": 40 } } ] },
    { "name": "Equal", "components": [ { "type": "Camera", "fields": { "depth": 5 } } ] },
    { "name": "Off", "components": [ { "type": "Camera", "enabled": false, "fields": { "depth": 9 } } ] },
    { "name": "Rig", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2], "children": [
      { "name": "Croc", "position": [0, 0, 1], "scale": [1, 0.5, 3],
        "components": [ { "type": "Renderer", "fields": { "shape": "capsule", "materials": ["Croc"] } } ] } ] },
    { "name": "Rock", "components": [ { "type": "Renderer", "fields": { "materials": ["Rock"] } } ] },
    { "name": "Bare", "components": [ { "type": "Renderer", "fields": { "shape": "sphere" } } ] },
    { "name": "Hidden", "components": [ { "type": "Renderer", "enabled": false } ] },
    { "name": "Gone", "active": false, "children": [
      { "name": "Below", "components": [ { "type": "Renderer" }, { "type": "Camera", "fields": { "depth": 99 } } ] } ] },
    { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
      { "name": "Meter", "components": [ { "type": "Image" } ] },
      { "name": "Label", "components": [ { "type": "Text" } ] } ] },
    { "name": "Sound", "components": [ { "type": "AudioSource", "fields": { "clip": "click" } } ] }
  ]
})";

class SceneScanTest : public ::testing::Test {
  public:
    // The frame comes before the scan, so each test sees the world as it stands after one update.
    void SetUp() override {
        world = worldWithScene(scene);
        world->frame();
        scan.scan(*world);
    }
    // Finds a scanned renderer by its object's name, null when the scan left it out. The pointer
    // goes into the scan's own list, so don't keep it across another scan.
    const SceneScan::Drawn* drawn(const char* name) {
        for (const auto& d : scan.renderers())
            if (d.renderer->object().name() == name) return &d;
        return nullptr;
    }
    std::unique_ptr<World> world;
    // Declared after the world so that it is destroyed first, while the objects it points to still
    // exist.
    SceneScan scan;
};

TEST_F(SceneScanTest, OnlyLiveRenderersOnActiveObjectsAreDrawn) {
    std::vector<std::string> names;
    for (const auto& d : scan.renderers())
        names.push_back(d.renderer->object().name());
    // Order counts too: it follows the scene. Hidden drops out through its own disabled renderer,
    // Below through its inactive parent although nothing on Below itself is off.
    EXPECT_THAT(names, ::testing::ElementsAre("Croc", "Rock", "Bare"));
}

TEST_F(SceneScanTest, TheWorldMatrixPlacesAChildAsItsTransformDoes) {
    const SceneScan::Drawn* croc = drawn("Croc");
    ASSERT_NE(croc, nullptr);
    const Transform& t = croc->renderer->transform();
    // Column 3 holds the translation. Croc's local (0, 0, 1) is doubled by Rig, turned onto +x and
    // moved by (1, 2, 3), giving (3, 2, 3).
    const glm::vec3 origin(croc->model[3]);
    EXPECT_NEAR(glm::length(origin - t.position()), 0, 1e-5);
    // Each local axis comes out scaled by the chain's scale and turned by its rotation.
    const Vec3 lossy = t.lossyScale();
    // Rig's 2 times Croc's (1, 0.5, 3) gives lengths 2, 1 and 6; three different values would
    // expose swapped axes.
    EXPECT_NEAR(glm::length(glm::vec3(croc->model[0])), lossy.x, 1e-5);
    EXPECT_NEAR(glm::length(glm::vec3(croc->model[1])), lossy.y, 1e-5);
    EXPECT_NEAR(glm::length(glm::vec3(croc->model[2])), lossy.z, 1e-5);
    // Normalised because this column still carries the scale of 6.
    const glm::vec3 forward = glm::normalize(glm::vec3(croc->model[2]));
    EXPECT_NEAR(glm::length(forward - t.forward()), 0, 1e-5);
}

TEST_F(SceneScanTest, TheViewIsTheLiveCameraOfHighestDepthFirstInSceneOrder) {
    ASSERT_NE(scan.camera(), nullptr);
    // Main and Equal tie at depth 5 and the earlier one wins. Off at 9 and Below at 99 would both
    // beat them if disabled or inactive cameras counted.
    EXPECT_EQ(scan.camera()->object().name(), "Main");
    EXPECT_EQ(scan.camera(), Camera::current(*world));
    world->findPath("Main")->setActive(false);
    world->frame();
    scan.scan(*world);
    EXPECT_EQ(scan.camera()->object().name(), "Equal");
}

TEST_F(SceneScanTest, TheInterfaceAndTheSoundsAreCollected) {
    EXPECT_EQ(scan.layers().size(), 1u);
    ASSERT_EQ(scan.elements().size(), 2u);
    EXPECT_EQ(scan.elements()[0]->object().name(), "Meter");
    EXPECT_EQ(scan.elements()[1]->object().name(), "Label");
    ASSERT_EQ(scan.audioSources().size(), 1u);
    world->findPath("Sound")->setActive(false);
    // No frame runs in between, so the scan itself must notice that the object is inactive.
    scan.scan(*world);
    EXPECT_TRUE(scan.audioSources().empty());
}

TEST_F(SceneScanTest, ARendererShowsItsMaterialTimesItsTextureWithThePattern) {
    const Color croc = app::window::shownColor(*drawn("Croc")->renderer);
    // Material times texture, channel by channel: 0.4 x 0.5, 0.6 x 1 and 1 x 0.5.
    EXPECT_FLOAT_EQ(croc.r, 0.2f);
    EXPECT_FLOAT_EQ(croc.g, 0.6f);
    EXPECT_FLOAT_EQ(croc.b, 0.5f);
    EXPECT_EQ(app::window::patternId(*drawn("Croc")->renderer), 1);
    EXPECT_EQ(app::window::patternId(*drawn("Rock")->renderer), 0);
    // Without a material: a plain light grey.
    const Color bare = app::window::shownColor(*drawn("Bare")->renderer);
    EXPECT_FLOAT_EQ(bare.r, 0.8f);
    EXPECT_EQ(app::window::patternId(*drawn("Bare")->renderer), 0);

    // A colour the shop sets on the shared material shows at once.
    drawn("Croc")->renderer->sharedMaterial()->mainTexture->pattern = "checks";
    // Read without a new scan: the pattern is looked up through the material on each call.
    EXPECT_EQ(app::window::patternId(*drawn("Croc")->renderer), 3);
}

// Where a world point lands on screen, in normalised device coordinates.
glm::vec3 ndc(const glm::mat4& viewProjection, const glm::vec3& p) {
    const glm::vec4 c = viewProjection * glm::vec4(p, 1);
    // The perspective divide needs a non-zero w, so pass points in front of the camera, not level
    // with it.
    return glm::vec3(c) / c.w;
}

TEST(ViewProjection, TheLeftHandedWorldShowsRightAsRightAndUpAsUp) {
    glm::mat4 camera(1);  // at the origin, looking along +z
    const glm::mat4 vp = app::window::viewProjection(camera, 60, 16.0f / 9.0f);
    EXPECT_NEAR(ndc(vp, {0, 0, 5}).x, 0, 1e-5);
    EXPECT_NEAR(ndc(vp, {0, 0, 5}).y, 0, 1e-5);
    // One unit right at depth 5 is 0.2 / (tan 30° x 16/9), about 0.19, so the bound proves
    // direction with room to spare.
    EXPECT_GT(ndc(vp, {1, 0, 5}).x, 0.1f);
    EXPECT_GT(ndc(vp, {0, 1, 5}).y, 0.1f);
    EXPECT_LT(ndc(vp, {0, 0, 5}).z, ndc(vp, {0, 0, 50}).z);  // nearer is less deep
    // The top of a 60 degree view is 30 degrees up.
    EXPECT_NEAR(ndc(vp, {0, std::tan(glm::radians(30.0f)) * 5, 5}).y, 1, 1e-4);

    // Turned 90 degrees about y, the camera looks along +x, its right along -z.
    const glm::mat4 turned = glm::mat4_cast(quatFromEuler({0, 90, 0}));
    const glm::mat4 vp2 = app::window::viewProjection(turned, 60, 1);
    EXPECT_NEAR(ndc(vp2, {5, 0, 0}).x, 0, 1e-5);
    // Here z = -1 must land on the right; a mirrored view would make x negative.
    EXPECT_GT(ndc(vp2, {5, 0, -1}).x, 0.1f);
}

}  // namespace
}  // namespace croc::test

#endif  // CROC_WINDOW
