// Render data: material instancing against shared materials, material lists,
// one asset per name across scenes, particles, cameras, and scene errors.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/errors.hpp"
#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;

// A bare "assets" member with no enclosing braces, so that sceneWith can splice it into a scene.
// Entries leave fields out on purpose: "RockMat" gives no colour, and the tests count on it
// reading as opaque white.
const char* assets = R"(
  "assets": {
    "textures": { "a1": { "color": [0.1, 0.6, 0.1] }, "a2": { "color": [0.9, 0.1, 0.1], "pattern": "stripes" } },
    "materials": { "RockMat": { "texture": "a1" }, "black": { "color": [0, 0, 0, 1] }, "white": {} },
    "sprites": { "star": { "texture": "a2", "color": [1, 1, 0] } } })";

// `objects` must be the text of a whole JSON array. The comma is added here because the assets
// text ends without one.
std::string sceneWith(const std::string& objects) {
    return std::string("{") + assets + ", \"objects\": " + objects + "}";
}

// The objects differ where the tests need it. Croc and Croc2 both use "RockMat" and Truck holds it
// in its second slot, Croc2 names no shape, Splash starts inactive with emission off, and the two
// cameras have depths 1 and 3.
const std::string scene = sceneWith(R"([
    { "name": "Croc", "components": [ { "type": "Renderer", "fields": { "shape": "capsule", "materials": ["RockMat"] } } ] },
    { "name": "Croc2", "components": [ { "type": "Renderer", "fields": { "materials": ["RockMat"] } } ] },
    { "name": "Truck", "components": [ { "type": "Renderer", "fields": { "materials": ["white", "RockMat"] } } ] },
    { "name": "Rain", "components": [ { "type": "ParticleSystem" } ] },
    { "name": "Splash", "active": false, "components": [ { "type": "ParticleSystem", "fields": { "emission": false } } ] },
    { "name": "Cams", "components": [ { "type": "Camera", "fields": { "fieldOfView": 50, "depth": 1 } },
                                      { "type": "Light", "fields": { "intensity": 2, "color": [1, 0.5, 0] } },
                                      { "type": "TrailRenderer", "fields": { "time": 1.5, "emitting": false } } ] },
    { "name": "Cam2", "components": [ { "type": "Camera", "fields": { "depth": 3 } } ] }
  ])");

class RenderTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so the world has to stay above the
    // references that are looked up in it.
    std::unique_ptr<World> world = moduleWorld(scene);
    Renderer& croc = componentOn<Renderer>(*world, "Croc");
    Renderer& croc2 = componentOn<Renderer>(*world, "Croc2");
    Renderer& truck = componentOn<Renderer>(*world, "Truck");
};

TEST_F(RenderTest, SceneFieldsAndAssetsAreRead) {
    EXPECT_EQ(world->log().engineCount(), 0u);
    EXPECT_EQ(croc.shape(), RenderShape::Capsule);
    // The scene gives Croc2 no shape, so this pins the default.
    EXPECT_EQ(croc2.shape(), RenderShape::Box);
    auto rock = croc.sharedMaterial();
    ASSERT_TRUE(rock && rock->mainTexture);
    EXPECT_EQ(rock->name, "RockMat");
    EXPECT_EQ(rock->mainTexture->name, "a1");
    // The JSON lists three numbers; the alpha of 1 is filled in by the reader.
    EXPECT_EQ(rock->mainTexture->color, (Color{0.1f, 0.6f, 0.1f, 1}));
    // This compares pointers, not contents: both renderers hold the very same material object.
    EXPECT_EQ(rock, croc2.sharedMaterial());
    auto& cams = *world->findPath("Cams");
    EXPECT_EQ(cams.getComponent<Camera>()->fieldOfView, 50);
    EXPECT_EQ(cams.getComponent<Light>()->color, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(cams.getComponent<TrailRenderer>()->time, 1.5f);
    EXPECT_FALSE(cams.getComponent<TrailRenderer>()->emitting);
    auto star = world->system<SharedAssets>()->sprite("star");
    ASSERT_TRUE(star && star->texture);
    EXPECT_EQ(star->texture->pattern, "stripes");
    EXPECT_EQ(star->color, (Color{1, 1, 0, 1}));
}

TEST_F(RenderTest, MaterialIsThisRenderersOwnCopy) {
    // Fetch this before calling material(). That call puts the copy in the renderer's slot, and
    // from then on sharedMaterial() returns the copy too.
    auto shared = croc.sharedMaterial();
    auto own = croc.material();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own, croc.material());  // made once
    EXPECT_EQ(own, croc.sharedMaterial());
    // The copy is shallow: it has its own colour, but still points at the same texture object.
    EXPECT_EQ(own->mainTexture, shared->mainTexture);
    own->color = Color{1, 0, 0, 1};
    // Both checks are needed: the original object must be untouched, and the other renderer must
    // still be using it.
    EXPECT_EQ(shared->color, (Color{1, 1, 1, 1}));
    EXPECT_EQ(croc2.sharedMaterial()->color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(croc.owns(own.get()));
    EXPECT_FALSE(croc2.owns(own.get()));
}

// Writing through the pointer changes the one object that all three renderers refer to, so no
// renderer has to be told. Truck is checked at index 1 because its list is "white", then
// "RockMat".
TEST_F(RenderTest, ChangingTheSharedMaterialReachesEveryUser) {
    auto rock = croc2.sharedMaterial();
    auto stripes = std::make_shared<Texture>(Texture{"a2", {0.9f, 0.1f, 0.1f, 1}, "stripes"});
    rock->mainTexture = stripes;
    EXPECT_EQ(croc.sharedMaterial()->mainTexture, stripes);
    EXPECT_EQ(truck.sharedMaterials()[1]->mainTexture, stripes);
}

TEST_F(RenderTest, MaterialListsCopyAndAssign) {
    // Asking for the list gives every slot its own copy, not just the first, so afterwards the
    // renderer owns both entries.
    Renderer::MaterialList mat = truck.materials();
    ASSERT_EQ(mat.size(), 2u);
    EXPECT_TRUE(truck.owns(mat[0].get()));
    EXPECT_TRUE(truck.owns(mat[1].get()));
    auto black = std::make_shared<Material>(Material{"black", nullptr, {0, 0, 0, 1}});
    mat[0] = black;
    truck.setMaterials(mat);
    EXPECT_EQ(truck.sharedMaterials()[0], black);
    // Assigning a list stores the pointers it is given and makes no new copies, so the untouched
    // second entry is still the same object.
    EXPECT_EQ(truck.sharedMaterials()[1], mat[1]);
    EXPECT_NE(truck.material(), black);  // asking for its own copy again copies the assigned one
}

TEST(Renderer, NoMaterialIsAFaultOnlyWhenOneIsNeeded) {
    auto world = moduleWorld(R"({"objects": [{"name": "A", "components": [{"type": "Renderer"}]}]})");
    auto& r = componentOn<Renderer>(*world, "A");
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    // With an empty list there is no first entry to copy, so this throws, while sharedMaterial()
    // above just answers null.
    EXPECT_THROW(r.material(), IndexOutOfRange);
    // Setting a material on an empty list adds the first slot instead of failing.
    r.setMaterial(std::make_shared<Material>());
    EXPECT_EQ(r.sharedMaterials().size(), 1u);
}

TEST_F(RenderTest, AnAssetNameIsOneAssetAcrossTheWorldsScenes) {
    auto rock = croc.sharedMaterial();
    auto a2 = std::make_shared<Texture>();
    // The edit makes the material differ from its JSON. If loading the scene again rebuilt or
    // reset the asset, the texture would be "a1" again and the last check would fail.
    rock->mainTexture = a2;
    ASSERT_TRUE(world->loadSceneNow("main"));
    // The component is looked up afresh, because the fixture's `croc` was bound to the object of
    // the first load.
    auto& again = componentOn<Renderer>(*world, "Croc");
    EXPECT_EQ(again.sharedMaterial(), rock);
    EXPECT_EQ(again.sharedMaterial()->mainTexture, a2);
}

// Emitting takes three things at once: the system is playing, its emission switch is on and its
// object is active. Each is turned off in turn while the other two hold. The switch alone does not
// stop the system from playing.
TEST_F(RenderTest, ParticleEmissionSwitches) {
    auto& rain = componentOn<ParticleSystem>(*world, "Rain");
    auto& splash = componentOn<ParticleSystem>(*world, "Splash");
    EXPECT_TRUE(rain.isPlaying());
    EXPECT_TRUE(rain.isEmitting());
    EXPECT_FALSE(splash.isEmitting());
    rain.setEmission(false);
    EXPECT_FALSE(rain.isEmitting());
    EXPECT_TRUE(rain.isPlaying());
    rain.setEmission(true);
    rain.stop();
    EXPECT_FALSE(rain.isEmitting());
    rain.play();
    rain.object().setActive(false);
    EXPECT_FALSE(rain.isEmitting());
    // Emission resumes without another play(), so deactivating the object does not lose the
    // playing state.
    rain.object().setActive(true);
    EXPECT_TRUE(rain.isEmitting());

    // Activating the object starts the system, but the scene's "emission": false still holds until
    // setEmission(true).
    splash.object().setActive(true);
    EXPECT_TRUE(splash.isPlaying());
    EXPECT_FALSE(splash.isEmitting());
    splash.setEmission(true);
    EXPECT_TRUE(splash.isEmitting());
}

TEST_F(RenderTest, TheViewIsTheLiveCameraOfHighestDepth) {
    auto& cam2 = componentOn<Camera>(*world, "Cam2");
    EXPECT_EQ(Camera::current(*world), &cam2);
    // Depth 3 beats depth 1 until this camera is disabled. The second step deactivates the whole
    // object instead, so both ways of dropping out of the choice are covered. With no live camera
    // left the answer is null, which callers must expect.
    cam2.setEnabled(false);
    EXPECT_EQ(Camera::current(*world), &componentOn<Camera>(*world, "Cams"));
    world->findPath("Cams")->setActive(false);
    EXPECT_EQ(Camera::current(*world), nullptr);
}

// Each parameter pairs a scene's text with the one message it must produce.
class RenderErrors : public ::testing::TestWithParam<std::pair<std::string, const char*>> {};

TEST_P(RenderErrors, NameTheJsonPath) {
    // ElementsAre with a single value also demands that nothing else is reported, so a follow-on
    // error from the same mistake fails the case.
    EXPECT_THAT(readIssues(GetParam().first), ElementsAre(GetParam().second));
}

// Numbers in the paths are list positions counted from zero. In the "nope" case the path ends in
// materials/1, as "RockMat" at position 0 is valid and draws no message.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenderErrors,
    ::testing::Values(
        std::pair{std::string(R"({"assets": {"materials": {"m": {"texture": "a9"}}}})"),
                  "level.json: /assets/materials/m/texture: no texture 'a9' among the scene's textures"},
        std::pair{std::string(R"({"assets": {"textures": {"t": {"color": [1, 1]}}}})"),
                  "level.json: /assets/textures/t/color: expected a colour [r, g, b] or [r, g, b, a], found "
                  "a list"},
        std::pair{std::string(R"({"assets": {"textures": {"t": {"pattern": "plaid"}}}})"),
                  "level.json: /assets/textures/t/pattern: expected a pattern: \"stripes\", \"spots\", "
                  "\"checks\", \"grass\" or \"water\""},
        std::pair{std::string(R"({"assets": {"sprites": {"s": {"image": "t"}}}})"),
                  "level.json: /assets/sprites/s/image: unknown field 'image'"},
        std::pair{std::string(R"({"assets": {"materials": []}})"),
                  "level.json: /assets/materials: expected an object of named entries"},
        std::pair{
            sceneWith(
                R"([{"name": "A", "components": [{"type": "Renderer", "fields": {"shape": "cube"}}]}])"),
            "level.json: /objects/0/components/0/fields/shape: expected a shape: \"box\", \"sphere\", "
            "\"capsule\" or \"plane\""},
        std::pair{
            sceneWith(
                R"([{"name": "A", "components": [{"type": "Renderer", "fields": {"materials": ["RockMat", "nope"]}}]}])"),
            "level.json: /objects/0/components/0/fields/materials/1: no material 'nope' among the scene's "
            "assets"},
        std::pair{
            sceneWith(
                R"([{"name": "A", "components": [{"type": "Camera", "fields": {"fieldOfView": "wide"}}]}])"),
            "level.json: /objects/0/components/0/fields/fieldOfView: expected a number, found a text"},
        std::pair{
            sceneWith(
                R"([{"name": "A", "components": [{"type": "ParticleSystem", "fields": {"emission": "on"}}]}])"),
            "level.json: /objects/0/components/0/fields/emission: expected a boolean, found a text"}));

TEST(RenderAssets, OneBadEntryLeavesTheOthersDeclared) {
    // The renderer uses "good" so that its survival shows: had the bad entry stopped the reading
    // of the materials, a second issue about a missing material would appear beside the expected
    // one.
    auto issues = readIssues(R"({"assets": {"materials": {"bad": {"color": "red"}, "good": {}}},
        "objects": [{"name": "A", "components": [{"type": "Renderer", "fields": {"materials": ["good"]}}]}]})");
    EXPECT_THAT(
        issues,
        ElementsAre("level.json: /assets/materials/bad/color: expected a colour [r, g, b] or [r, g, b, "
                    "a], found a text"));
}

}  // namespace
}  // namespace croc::test
