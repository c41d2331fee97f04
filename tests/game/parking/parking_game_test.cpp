// The parking spot and its end screen (game) and the map camera (ParkingAnim1).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/ui_layer.hpp"
#include "game/parking/parking_anim1.hpp"
#include "game/parking/parking_game.hpp"
#include "game/state/keys.hpp"
#include "tests/game/level_world.hpp"
#include "tests/support/scene_builder.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
namespace s = croc::test::scene;

// A cube with the given side, centred on its object. With size 4 it reaches 2 each way, so the
// bumper's centre at z = 1.5 is inside when the car stands at the origin.
s::Json trigger(float size) {
    return s::component("BoxCollider", {{"isTrigger", true}, {"size", {size, size, size}}});
}
// A solid collider, as isTrigger is not set. It can enter the spot's volume but cannot serve as
// one.
s::Json box() {
    return s::component("BoxCollider");
}

// The spot at the origin; the end screen hidden with the loss pieces shown, as
// neither outcome has run. The car has two colliders tagged "parkingtag", the
// van one with another tag; both wait far from the spot.
std::string parkingScene() {
    return s::sceneText({
        s::layer("Rcc", true),
        s::layer("End", false,
                 {s::object("Try"), s::inactive("Next"), s::object("Failed"), s::inactive("Complete")}),
        s::object("Spot", {s::component("game", {{"RccCanvas", "Rcc"},
                                                 {"EndCanvas", "End"},
                                                 {"tryBtn", "End/Try"},
                                                 {"nextBtn", "End/Next"},
                                                 {"imageFailed", "End/Failed"},
                                                 {"imageComplete", "End/Complete"}}),
                           trigger(4)}),
        s::at(s::object("Car", {},
                        {s::tagged(s::object("Body", {box()}), "parkingtag"),
                         s::at(s::tagged(s::object("Bumper", {box()}), "parkingtag"), {0, 0, 1.5f})}),
              {50, 0, 0}),
        s::at(s::tagged(s::object("Van", {box()}), "Player"), {-50, 0, 0}),
    });
}

// The members are filled by position in the constants below, so their order must match the order
// in which screen() returns them. The defaulted comparison covers all six.
struct Screen {
    bool rcc, end, tryBtn, nextBtn, failed, complete;
    friend bool operator==(const Screen&, const Screen&) = default;
};

// The two layers are read by their enabled flag and the four pieces by their own active flag. A
// piece can therefore count as shown while the End layer is off, as Try and Failed do in playing.
Screen screen(croc::World& w) {
    auto on = [&](const char* path) { return croc::test::componentAt<croc::UiLayer>(w, path).enabled(); };
    auto active = [&](const char* path) { return croc::test::objectAt(w, path).activeSelf(); };
    return {on("Rcc"),
            on("End"),
            active("End/Try"),
            active("End/Next"),
            active("End/Failed"),
            active("End/Complete")};
}

// In the order of Screen: controls on, end screen off, Try shown, Next hidden, Failed shown,
// Complete hidden. A win reverses each of the six, so a step left out shows up in the comparison.
constexpr Screen playing{true, false, true, false, true, false};
constexpr Screen won{false, true, false, true, false, true};

// The object is placed in one jump and its children go with it. The frame that follows lets the
// trigger see who entered or left.
void driveTo(croc::World& w, const char* path, Vec3 where) {
    croc::test::objectAt(w, path).transform().setPosition(where);
    w.frame();
}

// A level below 20 goes up by one, so 19 becomes 20 and 0 becomes 1. From 20 on it stays: 20
// remains 20, and 25 is not pulled back to 20.
TEST(ParkingGame, ParkingShowsTheWinScreenFreezesTheGameAndMovesTheLevelOnUpTo20) {
    const std::pair<int, int> cases[] = {{1, 2}, {7, 8}, {19, 20}, {20, 20}, {25, 25}, {0, 1}};
    for (const auto& [before, after] : cases) {
        SCOPED_TRACE("level " + std::to_string(before));
        auto world = atLevel(before, parkingScene());
        EXPECT_EQ(screen(*world), playing);
        EXPECT_FALSE(croc::test::componentAt<ParkingGame>(*world, "Spot").Ads) << "cleared when started";

        driveTo(*world, "Car", {0, 0, 0});
        EXPECT_EQ(screen(*world), won);
        // Both of the car's colliders enter in the same frame, yet one win is logged.
        EXPECT_EQ(world->log().count("win"), 1u);
        EXPECT_FLOAT_EQ(world->clock().timeScale(), ParkingGame::winTimeScale);
        EXPECT_EQ(world->settings().get(keys::LevelNumber), after);
        EXPECT_EQ(world->log().engineCount(), 0u);
    }
}

// The car parks, leaves and parks again. Level 3 must become 4 and not 5, although four colliders
// have entered in total.
TEST(ParkingGame, ACarWithTwoParkingCollidersWinsOnceAndTheFreezeHolds) {
    auto world = atLevel(3, parkingScene());
    driveTo(*world, "Car", {0, 0, 0});
    driveTo(*world, "Car", {50, 0, 0});
    world->clock().setTimeScale(1);  // a win again would freeze once more
    driveTo(*world, "Car", {0, 0, 0});
    world->frames(3);
    EXPECT_EQ(world->settings().get(keys::LevelNumber), 4);
    EXPECT_EQ(world->log().count("win"), 1u);
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
}

// The van has a collider and enters the same volume, so its tag is the one thing that keeps it
// from winning. The extra frames would show a late reaction.
TEST(ParkingGame, AnotherTagInTheSpotChangesNothing) {
    auto world = atLevel(5, parkingScene());
    driveTo(*world, "Van", {0, 0, 0});
    world->frames(3);
    EXPECT_EQ(screen(*world), playing);
    EXPECT_EQ(world->settings().get(keys::LevelNumber), 5);
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_EQ(world->log().count("win"), 0u);
}

TEST(ParkingGame, EndCanShowsTheLossScreenAndLeavesTimeAndLevelAlone) {
    auto world = atLevel(5, parkingScene());
    auto& spot = croc::test::componentAt<ParkingGame>(*world, "Spot");
    croc::test::objectAt(*world, "End/Failed").setActive(false);  // so the loss screen must show it
    croc::test::objectAt(*world, "End/Next").setActive(true);
    ASSERT_TRUE(world->callOperation(spot, "EndCan"));
    // The loss screen lies over the controls: Rcc stays on here, unlike after parking. Try and
    // Failed are shown, Next and Complete hidden.
    EXPECT_EQ(screen(*world), (Screen{true, true, true, false, true, false}));
    EXPECT_TRUE(world->log().contains("lossgame"));
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    EXPECT_EQ(world->settings().get(keys::LevelNumber), 5);
}

// The guard against a second win holds for direct calls too, so two calls take level 9 to 10 and
// not 11. RccCanvas is hidden on the trigger's path and not by WinCan.
TEST(ParkingGame, WinCanFromAButtonWinsOnceToo) {
    auto world = atLevel(9, parkingScene());
    auto& spot = croc::test::componentAt<ParkingGame>(*world, "Spot");
    ASSERT_TRUE(world->callOperation(spot, "WinCan"));
    ASSERT_TRUE(world->callOperation(spot, "WinCan"));
    EXPECT_EQ(world->settings().get(keys::LevelNumber), 10);
    EXPECT_TRUE(croc::test::componentAt<croc::UiLayer>(*world, "Rcc").enabled()) << "only parking hides it";
}

// The four pieces of the end screen are left unset. The win stops at the first one it needs,
// before the new level is stored, so 4 stays. The car has one collider here, which gives exactly
// one logged fault.
TEST(ParkingGame, AMissingEndScreenPieceFaultsTheWinBeforeTheLevelMoves) {
    auto world = atLevel(
        4,
        s::sceneText({s::layer("Rcc", true), s::layer("End", false),
                      s::object("Spot", {s::component("game", {{"RccCanvas", "Rcc"}, {"EndCanvas", "End"}}),
                                         trigger(4)}),
                      s::at(s::tagged(s::object("Car", {box()}), "parkingtag"), {50, 0, 0})}));
    driveTo(*world, "Car", {0, 0, 0});
    EXPECT_EQ(world->log().engineCount(), 1u);
    EXPECT_EQ(world->settings().get(keys::LevelNumber), 4);
}

// Runs the expectations registered for the type on the one component at the path. A check returns
// a text only when something is wrong, so an empty list means that all hold; the texts come in
// registration order.
std::vector<std::string> problems(croc::World& world, const char* path) {
    std::vector<std::string> found;
    auto& g = croc::test::componentAt<ParkingGame>(world, path);
    for (const auto& e : world.registry().find<ParkingGame>()->expectations)
        if (auto p = e.check(g)) found.push_back(*p);
    return found;
}

TEST(ParkingGame, TheCheckNamesAMissingSpotVolumeAndAMissingCar) {
    // The temporary world lives until the end of the full expression, and the texts are copies, so
    // nothing points into it afterwards.
    EXPECT_TRUE(problems(*atLevel(1, parkingScene()), "Spot").empty());
    // The box here is solid, so the spot has a collider but no trigger, and nothing carries the
    // tag. Both problems are reported, not just the first.
    auto bare = atLevel(1, s::sceneText({s::object("Spot", {s::component("game"), box()})}));
    EXPECT_EQ(problems(*bare, "Spot"),
              (std::vector<std::string>{"no trigger collider on its object: the car never parks",
                                        "no scene object is tagged \"parkingtag\": the car never parks"}));
}

// ---- ParkingAnim1 ----

TEST(ParkingAnim1, StartShowsTheControlsAndTheCameraAndMapBtnToggles) {
    // The scene has both the layer and the camera switched off, so finding them on after the one
    // frame of atLevel shows that the start did it.
    auto world = atLevel(
        1, s::sceneText(
               {s::layer("Rcc", false), s::object("MapCam", {s::disabled(s::component("Camera"))}),
                s::object("Map", {s::component("ParkingAnim1", {{"rcc", "Rcc"}, {"rccamera", "MapCam"}})})}));
    auto& camera = croc::test::componentAt<croc::Camera>(*world, "MapCam");
    auto& map = croc::test::componentAt<ParkingAnim1>(*world, "Map");
    EXPECT_TRUE(croc::test::componentAt<croc::UiLayer>(*world, "Rcc").enabled());
    EXPECT_TRUE(camera.enabled());

    // The camera is on after the start, so the first press switches it off and the states
    // alternate from there.
    const bool presses[] = {false, true, false, true};
    for (bool after : presses) {
        ASSERT_TRUE(world->callOperation(map, "MapBtn"));
        EXPECT_EQ(camera.enabled(), after);
    }
    // An enabled camera on an inactive object is off: a press switches it on (it was already).
    croc::test::objectAt(*world, "MapCam").setActive(false);
    ASSERT_TRUE(world->callOperation(map, "MapBtn"));
    EXPECT_TRUE(camera.enabled());
    EXPECT_EQ(world->log().engineCount(), 0u);
}

}  // namespace
}  // namespace croc::game::test
