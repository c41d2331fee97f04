// The nitro (NosOff, nosPlayScreen), the layers hidden once a run (levelwins)
// and the behaviours that do nothing (GameManagement, control).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/racing/game_management.hpp"
#include "game/racing/levelwins.hpp"
#include "game/racing/nos_play_screen.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

// The nitro object at the origin; a frozen car of each tag waits at x = 10 and 20.
const char* nitroScene = R"({ "objects": [
  { "name": "Gauge", "components": [ { "type": "Slider", "fields": { "value": 0.8 } } ] },
  { "name": "Car", "tag": "Player", "position": [10, 0, 0], "components": [
      { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } },
      { "type": "RigidBody", "fields": { "useGravity": false, "constraints": "FreezeAll" } } ] },
  { "name": "Rival", "tag": "Vehicle", "position": [20, 0, 0], "components": [
      { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } },
      { "type": "RigidBody", "fields": { "useGravity": false, "constraints": "FreezeAll" } } ] },
  { "name": "Nitro", "components": [
      { "type": "BoxCollider", "fields": { "size": [2, 2, 2] } },
      { "type": "NosOff", "fields": { "sld": "Gauge" } } ] },
  { "name": "Flame", "tag": "nos", "components": [ { "type": "ParticleSystem" } ] },
  { "name": "Buttons", "components": [ { "type": "nosPlayScreen" }, { "type": "control" },
      { "type": "GameManagement", "fields": { "knockout": "Flame" } } ] }
]})";

// One world per test, with its first frame already run. Both cars start frozen and clear of the
// nitro's box, so nothing has touched it until a test calls hit.
class Nitro {
  public:
    Nitro() : world(croc::test::worldWithScene(nitroScene)) { world->frame(); }
    std::unique_ptr<croc::World> world;

    // Puts the car's 1 m box inside the nitro's 2 m box at the origin. FreezeAll does not stop
    // this, as the transform is set directly; the two frames give the contact time to be reported.
    void hit(const char* car) const {
        objectAt(*world, car).transform().setPosition({0, 0, 0});
        world->frames(2);
    }
    float gauge() const { return componentAt<croc::Slider>(*world, "Gauge").value(); }
    croc::RigidBodyConstraints constraints(const char* car) const {
        return componentAt<croc::RigidBody>(*world, car).constraints;
    }
    bool emitting() const { return componentAt<croc::ParticleSystem>(*world, "Flame").emissionEnabled(); }
    // Returns the outcome instead of asserting it, because one test below expects the operation to
    // fail.
    bool press(const char* op) const {
        return world->callOperation(componentAt<nosPlayScreen>(*world, "Buttons"), op);
    }
};

// The gauge drops from 0.8 to 0.01, not to 0. The "yes" line is the nitro's own log entry and must
// come once, although hit runs two frames.
TEST(NosOffHit, ThePlayersCarDrainsTheGaugeAndIsFreed) {
    Nitro n;
    n.hit("Car");
    EXPECT_FLOAT_EQ(n.gauge(), 0.01f);
    EXPECT_EQ(n.constraints("Car"), croc::RigidBodyConstraints::None);
    EXPECT_EQ(n.world->log().count("yes"), 1u);
    EXPECT_EQ(n.world->log().engineCount(), 0u);
}

// The rival has the same collider and constraints as the player's car, so only its tag can make
// the difference. The player's car is checked as well: a rival's hit must not free it from afar.
TEST(NosOffHit, ARivalChangesNothing) {
    Nitro n;
    n.hit("Rival");
    EXPECT_FLOAT_EQ(n.gauge(), 0.8f);
    EXPECT_EQ(n.constraints("Rival"), croc::RigidBodyConstraints::FreezeAll);
    EXPECT_EQ(n.constraints("Car"), croc::RigidBodyConstraints::FreezeAll);
    EXPECT_FALSE(n.world->log().contains("yes"));
}

TEST(NosPlayScreenFlame, TheButtonsSwitchTheEmission) {
    Nitro n;
    ASSERT_TRUE(n.press("Offfunc"));
    EXPECT_FALSE(n.emitting());
    // A second press in a row shows that the button sets the emission off and does not toggle it.
    ASSERT_TRUE(n.press("Offfunc"));
    EXPECT_FALSE(n.emitting());
    ASSERT_TRUE(n.press("Onfunc"));
    EXPECT_TRUE(n.emitting());
}

TEST(NosPlayScreenFlame, AFlameWithoutParticlesIsLeftAloneAndNoFlameIsASceneFault) {
    Nitro n;
    croc::SceneObject& flame = objectAt(*n.world, "Flame");
    // The object and its particles stay in the scene and only the tag goes. The button can then no
    // longer find the flame, so the operation fails, and the emission stays as it was.
    flame.setTag("Untagged");
    EXPECT_FALSE(n.press("Offfunc"));
    EXPECT_TRUE(n.emitting());
    EXPECT_EQ(n.world->log().engineCount(), 1u) << "the missing flame is logged";

    croc::SceneObject& bare = n.world->createObject("Bare");
    // This object has the tag but no ParticleSystem. Both operations must succeed on it, and the
    // log count stays at the one fault from the missing flame above.
    bare.setTag("nos");
    EXPECT_TRUE(n.press("Offfunc"));
    EXPECT_TRUE(n.press("Onfunc"));
    EXPECT_EQ(n.world->log().engineCount(), 1u);
}

// The operation is found and runs, yet the flame, the gauge and the neighbouring GameManagement's
// knockout reference are as the scene set them.
TEST(InertRaceBehaviours, ChangeCaringPauseDoesNothing) {
    Nitro n;
    ASSERT_TRUE(n.world->callOperation(componentAt<control>(*n.world, "Buttons"), "ChangeCaringPause"));
    EXPECT_TRUE(n.emitting());
    EXPECT_FLOAT_EQ(n.gauge(), 0.8f);
    EXPECT_TRUE(componentAt<GameManagement>(*n.world, "Buttons").knockout);
}

// Only the holder's flag varies, while "Level" itself is active in both versions. A test of the
// level's own flag could not tell the two apart; one of the whole hierarchy can.
std::string levelwinsScene(bool levelActive) {
    return fmt::format(R"({{ "objects": [
  {{ "name": "Holder", "active": {}, "children": [ {{ "name": "Level" }} ] }},
  {{ "name": "Rcc", "components": [ {{ "type": "UiLayer" }} ] }},
  {{ "name": "Mobile", "components": [ {{ "type": "UiLayer" }} ] }},
  {{ "name": "Test", "components": [ {{ "type": "levelwins", "fields": {{
      "level": "Holder/Level", "rcc": "Rcc", "mobile": "Mobile" }} }} ] }}
]}})",
                       levelActive ? "true" : "false");
}

// Gives one answer for two layers, so it also expects them to agree. If they differ, the calling
// test fails here and the result is false.
bool layersShown(croc::World& world) {
    const bool rcc = componentAt<croc::UiLayer>(world, "Rcc").enabled();
    const bool mobile = componentAt<croc::UiLayer>(world, "Mobile").enabled();
    EXPECT_EQ(rcc, mobile);
    return rcc && mobile;
}

TEST(LevelwinsOnce, HidesBothLayersWhenTheLevelIsActiveInTheHierarchy) {
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "level active" : "level's parent inactive");
        auto world = croc::test::worldWithScene(levelwinsScene(active));
        // The flag is static and the first pass leaves it true, so on the second pass this line
        // shows that setting up a new world clears it before any frame runs.
        EXPECT_FALSE(levelwins::a) << "a new run starts untested";
        world->frame();
        EXPECT_EQ(layersShown(*world), !active);
        // The flag is set in both cases: a level found inactive uses up the run's one test too.
        EXPECT_TRUE(levelwins::a);
    }
}

// The first scene's level is inactive, so its test hides nothing but is spent. The second scene's
// level is active and would hide both layers if tested again. Both scenes load into the same
// world, which keeps it one run.
TEST(LevelwinsOnce, TestsOnlyInTheFirstSceneOfARun) {
    auto world =
        croc::test::worldWithScenes({{"first", levelwinsScene(false)}, {"second", levelwinsScene(true)}});
    world->frame();
    ASSERT_TRUE(world->loadSceneNow("second"));
    world->frames(2);
    EXPECT_TRUE(layersShown(*world)) << "the second scene's levelwins no longer tests";
}

}  // namespace
}  // namespace croc::game::test

namespace croc::game::test {
namespace {

std::vector<std::string> checkProblems(const std::string& scene) {
    croc::SceneLibrary library;
    library.add({"Game"}, scene);
    return croc::checkScenes(library, [] { return croc::test::makeWorld(); }).problems;
}

// Changes the first occurrence only, so `from` should be text that singles out its place. If it is
// not found, the expectation fails and the scene comes back unchanged, which lets the test go on
// without an exception.
std::string replaced(std::string scene, const std::string& from, const std::string& to) {
    const std::size_t at = scene.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) scene.replace(at, from.size(), to);
    return scene;
}

TEST(NitroCheck, NamesANitroThatCannotBeHitAndAMissingFlame) {
    EXPECT_THAT(checkProblems(nitroScene), ::testing::IsEmpty());
    // The size [2, 2, 2] occurs only on the nitro's own box. Making that box a trigger leaves the
    // object without a solid collider, while both cars keep theirs.
    EXPECT_THAT(checkProblems(replaced(nitroScene, R"("size": [2, 2, 2] })",
                                       R"("size": [2, 2, 2], "isTrigger": true })")),
                ::testing::ElementsAre(
                    "<memory:Game>: NosOff on 'Nitro': no solid collider on its object: the player's "
                    "car never hits the nitro"));
    // Renaming the tag leaves the flame and its particles in place, so the one problem reported is
    // the tag that nosPlayScreen looks for.
    EXPECT_THAT(
        checkProblems(replaced(nitroScene, R"("tag": "nos")", R"("tag": "flame")")),
        ::testing::ElementsAre("<memory:Game>: nosPlayScreen on 'Buttons': no object is tagged \"nos\""));
}

}  // namespace
}  // namespace croc::game::test
