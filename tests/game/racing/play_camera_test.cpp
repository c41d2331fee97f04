// The chase camera: where it sits and how it turns at rest, at speed and
// backing up, its field of view and roll, finding the car by its tag, and the
// steering-mode icon with its toggle.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/world.hpp"
#include "engine/store/settings_store.hpp"
#include "engine/ui/image.hpp"
#include "game/racing/play_camera.hpp"
#include "game/state/keys.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Vec3;
using croc::test::componentAt;
using croc::test::objectAt;

// The car at the origin facing +z, gliding at `velocity` with no gravity; the
// camera 5 m up and turned to `cameraYaw`.
std::string chaseScene(const Vec3& velocity, float cameraYaw, const char* extra = "") {
    // The text goes through fmt, so each literal brace is doubled. `extra` lands inside
    // PlayCamera's fields right after "tilt" and must therefore begin with a comma. The check
    // tests at the end name the camera by its place in this list (object 2, component 1), so
    // reordering the entries changes the messages they expect.
    return fmt::format(R"({{
  "assets": {{ "sprites": {{ "buttons": {{}}, "tilting": {{}}, "scene": {{}} }} }},
  "objects": [
    {{ "name": "Car", "tag": "Player", "components": [
        {{ "type": "RigidBody", "fields": {{ "useGravity": false, "velocity": [{}, {}, {}] }} }} ] }},
    {{ "name": "Steer", "components": [ {{ "type": "Image", "fields": {{ "sprite": "scene" }} }} ] }},
    {{ "name": "Cam", "position": [0, 5, -6], "rotation": [0, {}, 0], "components": [
        {{ "type": "Camera" }},
        {{ "type": "PlayCamera", "fields": {{ "sterBtn": "Steer", "btn": "buttons", "tilt": "tilting" {} }} }} ] }}
  ] }})",
                       velocity.x, velocity.y, velocity.z, cameraYaw, extra);
}

// A world with the car and the chase camera, already one frame old when a test gets it. Frames
// last one fixed step, and the accessors look their objects up on each call, so they hold no
// pointers that a destroyed object could leave behind.
class Chase {
  public:
    explicit Chase(const Vec3& velocity, float cameraYaw = 0, const char* extra = "", int steerbutton = 0) {
        croc::WorldOptions o;
        o.frameTime = croc::Clock::fixedStep;
        o.settings = std::make_unique<croc::SettingsStore>();
        // The mode has to be stored before the world is built, because the icon tests look at the
        // picture right after the constructor's single frame.
        o.settings->set(keys::steerbutton, steerbutton);
        world = croc::test::worldWithScene(chaseScene(velocity, cameraYaw, extra), std::move(o));
        world->frame();
    }

    std::unique_ptr<croc::World> world;

    PlayCamera& chase() const { return componentAt<PlayCamera>(*world, "Cam"); }
    const croc::Transform& cam() const { return objectAt(*world, "Cam").transform(); }
    const croc::Transform& car() const { return objectAt(*world, "Car").transform(); }
    float fov() const { return componentAt<croc::Camera>(*world, "Cam").fieldOfView; }
    float yaw() const { return cam().eulerAngles().y; }
    // Brings the angle into the signed range around zero, so a roll read as 350 degrees compares
    // as -10.
    float roll() const { return croc::deltaAngle(0, cam().eulerAngles().z); }
    const croc::Sprite* icon() const { return componentAt<croc::Image>(*world, "Steer").sprite().get(); }
    // Horizontal distance from the car.
    float behind() const {
        const Vec3 d = car().position() - cam().position();
        return std::hypot(d.x, d.z);
    }
};

// The camera starts 5 m up, and eight seconds let it settle at 1 m, one below the 2 m it keeps at
// speed. A standing car brings the rotation damping down to 0, so the yaw stays at its starting 30
// degrees, while the distance of 6 m is still kept.
TEST(PlayCameraFollow, AtRestItDoesNotTurnAndSitsOneMetreLow) {
    Chase c({0, 0, 0}, 30);
    c.world->step(8);
    EXPECT_NEAR(croc::deltaAngle(c.yaw(), 30), 0, 1e-3f);
    EXPECT_FLOAT_EQ(c.chase().rotationDamping, 0);
    EXPECT_NEAR(c.cam().position().y, 1, 1e-3f);
    EXPECT_NEAR(c.behind(), 6, 1e-3f);
    EXPECT_FLOAT_EQ(c.fov(), 50);
}

// The same start as the test above with one field changed. The damping now stays at 3 although the
// car stands still, so the yaw goes from 30 degrees to the car's 0.
TEST(PlayCameraFollow, WithoutSmoothRotationItTurnsAfterTheCarEvenAtRest) {
    Chase c({0, 0, 0}, 30, R"(, "useSmoothRotation": false)");
    c.world->step(8);
    EXPECT_NEAR(croc::deltaAngle(c.yaw(), 0), 0, 0.01f);
    EXPECT_FLOAT_EQ(c.chase().rotationDamping, 3);
}

TEST(PlayCameraFollow, AtSpeedItSitsAtFullHeightBehindTheCar) {
    Chase c({0, 0, 10}, 20);
    c.world->step(8);
    EXPECT_NEAR(c.cam().position().y, 2, 1e-3f);
    EXPECT_NEAR(croc::deltaAngle(c.yaw(), 0), 0, 0.01f);
    // Height and yaw are checked closely, but the distance only has to exceed 5 m here, which
    // leaves room below the nominal 6 m while the car moves.
    EXPECT_LT(c.cam().position().z, c.car().position().z - 5) << "behind the car along its travel";
}

// The speeds -3.4 and -3.3 lie on either side of -10/3, about -3.33, and pin the threshold from
// both sides. Backing up more slowly than that leaves the camera behind the car.
TEST(PlayCameraFollow, BackingUpFasterThanTenThirdsOfAMetreASecondSwingsItToTheFront) {
    const std::pair<float, float> cases[] = {{-5, 180}, {-3.4f, 180}, {-3.3f, 0}, {-1, 0}, {5, 0}};
    for (const auto& [speed, yaw] : cases) {
        SCOPED_TRACE(fmt::format("forward speed {}", speed));
        Chase c({0, 0, speed});
        c.world->step(10);
        EXPECT_NEAR(croc::deltaAngle(c.yaw(), yaw), 0, 1.0f);
        const float ahead = c.cam().position().z - c.car().position().z;
        // The car faces +z, so a camera swung round to yaw 180 sits 6 m ahead at the greater z,
        // and one that stayed behind sits at -6.
        EXPECT_NEAR(ahead, yaw == 180 ? 6.0f : -6.0f, 0.2f);
    }
}

// The cases fit 50 degrees plus 0.4 for each m/s, held at 70: 25 m/s gives 60, 50 gives 70, and 90
// would give 86 but stays at 70. The speed counts whatever its direction: -25 widens the view like
// 25, and (15, 0, 20) has length 25 too.
TEST(PlayCameraView, TheFieldOfViewWidensWithSpeedUpToTheMaximum) {
    const std::pair<Vec3, float> cases[] = {{{0, 0, 0}, 50},   {{0, 0, 25}, 60}, {{0, 0, -25}, 60},
                                            {{15, 0, 20}, 60}, {{0, 0, 50}, 70}, {{0, 0, 90}, 70}};
    for (const auto& [velocity, fov] : cases) {
        SCOPED_TRACE(fmt::format("velocity {} {} {}", velocity.x, velocity.y, velocity.z));
        Chase c(velocity);
        // One more frame is enough, since the field of view is expected to follow the speed at
        // once, unlike the height and the yaw, which get seconds to settle.
        c.world->frame();
        EXPECT_NEAR(c.fov(), fov, 1e-3f);
    }
}

TEST(PlayCameraView, ItRollsWithTheSideSlipButNeverPastTenDegrees) {
    struct Case {
        float sideways;  // m/s along the car's right
        float tilt;      // the smoothed tilt it settles at
        float roll;
    };
    // The tilt settles at the sideways speed with its sign turned, and the two limits are
    // separate. At 30 m/s the tilt reaches -30 while the roll stops at -10; at -50 the tilt itself
    // stops at 35 instead of 50.
    const Case cases[] = {{4, -4, -4}, {-6, 6, 6}, {30, -30, -10}, {-50, 35, 10}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("sideways {}", c.sideways));
        Chase chase({c.sideways, 0, 0});
        chase.world->step(8);
        EXPECT_NEAR(chase.chase().smoothedTilt(), c.tilt, 1e-2f);
        EXPECT_NEAR(chase.roll(), c.roll, 1e-2f);
    }
}

TEST(PlayCameraView, TheSideSlipIsTakenInTheCarsOwnAxes) {
    Chase c({10, 0, 0});
    // The turn comes after the constructor's frame, in which the 10 m/s still counted as side
    // slip. The eight seconds let any tilt from that frame die away; measured along the world's
    // axes it would settle at -10 instead.
    objectAt(*c.world, "Car").transform().setEulerAngles({0, 90, 0});  // world +x is now its forward
    c.world->step(8);
    EXPECT_NEAR(c.chase().smoothedTilt(), 0, 1e-2f);
}

TEST(PlayCameraCar, FindsTheCarByItsTagAndWaitsWhileThereIsNone) {
    Chase c({0, 0, 0}, 30);
    c.world->destroy(objectAt(*c.world, "Car"));
    // Lets the destruction take effect before the position is noted, so the following second runs
    // wholly without a car.
    c.world->frame();
    const Vec3 before = c.cam().position();
    c.world->step(1);
    EXPECT_EQ(c.cam().position(), before);
    EXPECT_EQ(c.world->log().engineCount(), 0u);

    croc::SceneObject& other = c.world->createObject("Other");
    other.setTag("Player");
    other.transform().setPosition({40, 0, 0});
    // Without gravity the new car stays at height 0, which the expected camera height of 1 m
    // depends on.
    other.addComponent<croc::RigidBody>().useGravity = false;
    c.world->step(8);
    const Vec3 camera = c.cam().position();
    // The new car stands still, so the camera keeps its yaw and sits 6 m back along it: x = 40 - 6
    // * 0.5 = 37 and z = -6 * 0.866, about -5.2.
    EXPECT_NEAR(camera.x, 40 - 6 * std::sin(glm::radians(30.0f)), 1e-2f) << "still turned to 30 degrees";
    EXPECT_NEAR(camera.z, -6 * std::cos(glm::radians(30.0f)), 1e-2f);
    EXPECT_NEAR(camera.y, 1, 1e-2f);
}

TEST(PlayCameraSteering, TheIconShowsTheStoredModeAndTheToggleFlipsIt) {
    struct Case {
        int stored;
        const char* shown;  // "btn", "tilt" or "scene" (the picture the scene gave it)
        int afterToggle;
        const char* shownAfter;
    };
    // Only 0 and 1 are modes that the toggle swaps. With 2 or -1 stored, both the setting and the
    // scene's own picture must come through a toggle unchanged.
    const Case cases[] = {
        {0, "btn", 1, "tilt"}, {1, "tilt", 0, "btn"}, {2, "scene", 2, "scene"}, {-1, "scene", -1, "scene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("steerbutton {}", c.stored));
        Chase chase({0, 0, 0}, 0, "", c.stored);
        const PlayCamera& p = chase.chase();
        // The icon is compared by pointer below, which tells the pictures apart only if both are
        // loaded and differ.
        ASSERT_TRUE(p.btn && p.tilt && p.btn != p.tilt);
        auto expectShows = [&](const std::string& which) {
            if (which == "btn") {
                EXPECT_EQ(chase.icon(), p.btn.get());
            } else if (which == "tilt") {
                EXPECT_EQ(chase.icon(), p.tilt.get());
            } else {
                // PlayCamera has no field for the scene's own picture, so it is recognised by
                // exclusion: some picture is shown, and it is neither of the two mode pictures.
                EXPECT_NE(chase.icon(), nullptr);
                EXPECT_NE(chase.icon(), p.btn.get());
                EXPECT_NE(chase.icon(), p.tilt.get());
            }
        };
        expectShows(c.shown);
        ASSERT_TRUE(chase.world->callOperation(chase.chase(), "ChangeCaring"));
        EXPECT_EQ(chase.world->settings().get(keys::steerbutton), c.afterToggle);
        expectShows(c.shownAfter);
        ASSERT_TRUE(chase.world->callOperation(chase.chase(), "ChangeCaring"));
        EXPECT_EQ(chase.world->settings().get(keys::steerbutton), c.stored) << "a second toggle goes back";
        expectShows(c.shown);
    }
}

}  // namespace
}  // namespace croc::game::test

namespace croc::game::test {
namespace {

// Checks one scene held in memory. The name "Game" given here comes back as the "<memory:Game>"
// prefix in the expected messages.
std::vector<std::string> checkProblems(const std::string& scene) {
    croc::SceneLibrary library;
    library.add({"Game"}, scene);
    return croc::checkScenes(library, [] { return croc::test::makeWorld(); }).problems;
}

TEST(PlayCameraCheck, NamesAMissingIconImageCameraAndCar) {
    const std::string scene = chaseScene({0, 0, 0}, 0);
    // The unbroken scene must report nothing, so that the one problem in each case below can only
    // come from its replacement.
    EXPECT_THAT(checkProblems(scene), ::testing::IsEmpty());
    struct Case {
        std::string from;
        std::string to;
        std::string problem;
    };
    // Each `from` must match the text of chaseScene after formatting, with single braces. The
    // Camera case removes the comma as well, which keeps the component list valid.
    const Case cases[] = {
        {R"({ "type": "Image", "fields": { "sprite": "scene" } })", R"({ "type": "Text" })",
         "sterBtn is no object with an Image: the steering-mode icon has nowhere to show"},
        {R"({ "type": "Camera" },)", "",
         "no Camera on the chase camera's object: its field of view goes nowhere"},
        {R"("tag": "Player")", R"("tag": "Car")", "no object is tagged \"Player\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        std::string broken = scene;
        // If `from` no longer occurs in the scene, find gives npos and replace throws
        // std::out_of_range, so an edit to chaseScene that breaks a case does not pass unseen.
        broken.replace(broken.find(c.from), c.from.size(), c.to);
        EXPECT_THAT(checkProblems(broken),
                    ::testing::ElementsAre("<memory:Game>: PlayCamera on 'Cam': " + c.problem));
    }
}

// Each field is added through `extra`, and the message must give its full path: Cam is object 2
// and PlayCamera its component 1, both counted from 0. The minimum of 0 shows that the range for a
// field of view leaves out its lower end.
TEST(PlayCameraCheck, RefusesANegativeDistanceOrDampingAndAFieldOfViewOutOfRange) {
    const std::pair<const char*, const char*> cases[] = {
        {R"(, "distance": -1)", "distance: must not be negative, got -1"},
        {R"(, "heightDamping": -2)", "heightDamping: must not be negative, got -2"},
        {R"(, "rotationDamping": -0.5)", "rotationDamping: must not be negative, got -0.5"},
        {R"(, "minimumFOV": 0)", "minimumFOV: a field of view lies between 0 and 180 degrees, got 0"},
        {R"(, "maximumFOV": 200)", "maximumFOV: a field of view lies between 0 and 180 degrees, got 200"},
    };
    for (const auto& [field, problem] : cases) {
        SCOPED_TRACE(field);
        EXPECT_THAT(
            checkProblems(chaseScene({0, 0, 0}, 0, field)),
            ::testing::ElementsAre(std::string("<memory:Game>: /objects/2/components/1/fields/") + problem));
    }
}

}  // namespace
}  // namespace croc::game::test
