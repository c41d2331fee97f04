// Touch cameras: the orbit camera around the crocodile and the drag camera
// that turns in place, driven by fingers on the screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/hunt/another_camera.hpp"
#include "game/hunt/swipe.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::Input;
using croc::Quat;
using croc::SceneObject;
using croc::Vec2;
using croc::Vec3;
using croc::World;

// One physics step per frame.
croc::WorldOptions cameraOptions() {
    croc::WorldOptions o;
    // The tests count turns per physics step, so a frame with no step or with two would change the
    // expected angles.
    o.frameTime = croc::Clock::fixedStep;
    return o;
}

std::unique_ptr<World> cameraWorld(const std::string& json) {
    return croc::test::worldWithScene(json, cameraOptions());
}

// Throws instead of returning null, so a wrong path stops the test with its name, and fixtures can
// bind the result to a reference member.
SceneObject& object(World& w, const char* path) {
    SceneObject* o = w.findPath(path);
    if (o == nullptr) throw std::runtime_error(std::string("no object ") + path);
    return *o;
}

template <class T>
T& on(SceneObject& o) {
    T* c = o.getComponent<T>();
    if (c == nullptr) throw std::runtime_error("no component on " + o.name());
    return *c;
}

Input& inputOf(World& w) {
    Input* in = w.system<Input>();
    if (in == nullptr) throw std::runtime_error("no input");
    return *in;
}

// Names parameterised cases after their `name`.
struct CaseName {
    // A template, so one functor serves every case struct that has a `name`. The names become part
    // of the test names, so within a suite they must be unique and made of letters and digits.
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& tested) const {
        return tested.param.name;
    }
};

// Compares by the angle between the rotations, which leaves room for the rounding of Euler
// conversions that an exact comparison would reject.
bool sameRotation(const Quat& a, const Quat& b) {
    return croc::angleBetween(a, b) < 1e-2f;
}

// ---- AnotherCamera ---------------------------------------------------------

// xSpeed and ySpeed of 50 make one degree per pixel of drag.
std::string orbitScene(bool withTarget) {
    // The camera's own place and angles match no orbit around the crocodile, so any placing by the
    // component shows up. `distance` and the pitch limits are left at their defaults, which the
    // tests expect to be 10 and -20 to 80.
    return std::string(R"({ "objects": [
      { "name": "Croc", "position": [5, 0, 5] },
      { "name": "Cam", "position": [1, 2, 3], "rotation": [10, 20, 0], "components": [
          { "type": "Camera" },
          { "type": "AnotherCamera", "fields": { )") +
           (withTarget ? R"("target": "Croc", )" : "") + R"("xSpeed": 50, "ySpeed": 50 } } ] }
    ]})";
}

class OrbitTest : public ::testing::Test {
  protected:
    // The world must stay the first member: the references below are initialised from it in the
    // order of declaration.
    std::unique_ptr<World> w = cameraWorld(orbitScene(true));
    Input& input = inputOf(*w);
    SceneObject& cam = object(*w, "Cam");
    AnotherCamera& orbit = on<AnotherCamera>(cam);
    Vec2 finger{500, 500};

    void down() {
        input.touchBegin(0, finger);
        w->frame();
    }
    // `by` is relative to the last position and is added to `finger`, so successive drags add up.
    // Each call is one move seen in one frame, and the pitch is therefore limited after each drag,
    // not after the whole gesture.
    void drag(Vec2 by) {
        finger += by;
        input.touchMove(0, finger);
        w->frame();
    }
    // Works out the place from the angles the component holds now: `y` is the pitch, `x` the yaw,
    // and the offset is 10 m back along z, turned by both and added to the target.
    Vec3 expectedPosition(const Vec3& target) const {
        return croc::rotate(croc::quatFromEuler({orbit.y, orbit.x, 0}), {0, 0, -10}) + target;
    }
};

TEST_F(OrbitTest, AHorizontalDragOrbitsFromYawZeroWhateverTheCamerasAnglesInTheScene) {
    down();
    drag({30, 0});
    // The scene's yaw of 20 is not added: 30 pixels give 30, not 50. The orbit's offset is then
    // (-5, 0, -8.66), which from the target at (5, 0, 5) puts the camera at (0, 0, -3.66).
    EXPECT_FLOAT_EQ(orbit.x, 30);
    EXPECT_FLOAT_EQ(orbit.y, 0);
    // 10 m behind the crocodile along the yaw of 30 degrees, facing it.
    EXPECT_LT(glm::length(cam.transform().position() - Vec3(0, 0, 5 - 8.660254f)), 1e-3f);
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), croc::quatFromEuler({0, 30, 0})));
    EXPECT_LT(
        glm::length(cam.transform().forward() - glm::normalize(Vec3(5, 0, 5) - cam.transform().position())),
        1e-4f);
}

TEST_F(OrbitTest, BetweenDragsItKeepsItsPlaceEvenWhenTheTargetMoves) {
    down();
    drag({30, 0});
    const Vec3 placed = cam.transform().position();
    w->frames(5);  // the finger rests
    SceneObject& croc = object(*w, "Croc");
    // The finger is still down but does not move, so the new target position must have no effect
    // until the next drag.
    croc.transform().setPosition({0, 0, 0});
    w->frames(5);
    EXPECT_EQ(cam.transform().position(), placed);

    drag({10, 0});
    // The yaw goes on from 30 to 40, while the centre of the orbit is read afresh from the
    // target's new place.
    EXPECT_FLOAT_EQ(orbit.x, 40);
    EXPECT_LT(glm::length(cam.transform().position() - expectedPosition({0, 0, 0})), 1e-4f);
}

// The play camera rides on the crocodile: its orbit is in the crocodile's space,
// so the first drag starts from straight behind a crocodile that has turned,
// and the camera follows it between drags.
TEST(CarriedOrbit, ItOrbitsInItsParentsSpaceAndFollowsItBetweenDrags) {
    auto w = cameraWorld(R"({ "objects": [
      { "name": "Croc", "position": [5, 0, 5], "rotation": [0, 90, 0], "children": [
          { "name": "Pivot", "position": [0, 1, 0] },
          { "name": "Cam", "position": [0, 3, -9], "components": [
              { "type": "Camera" },
              { "type": "AnotherCamera", "fields": { "target": "Croc/Pivot", "distance": 8, "xSpeed": 50,
                                                     "ySpeed": 50, "yMinLimit": 10 } } ] } ] } ]})");
    Input& input = inputOf(*w);
    SceneObject& croc = object(*w, "Croc");
    SceneObject& cam = object(*w, "Croc/Cam");
    input.touchBegin(0, {500, 500});
    w->frame();
    input.touchMove(0, {501, 500});  // one degree of yaw; the pitch comes up to its lowest, 10
    w->frame();

    // Behind a crocodile facing +x: on its -x side, 8 m from the pivot, 10 degrees up, looking at it.
    const Vec3 pivot(5, 1, 5);
    // The parent's yaw of 90 and the drag's 1 add up to 91, and the pitch of 0 is raised to
    // `yMinLimit`. The camera ends about 1.39 m above the pivot (8 sin 10°) and 7.88 m away from
    // it horizontally.
    const Vec3 behind = croc::rotate(croc::quatFromEuler({10, 91, 0}), {0, 0, -8}) + pivot;
    EXPECT_LT(glm::length(cam.transform().position() - behind), 1e-3f);
    EXPECT_LT(glm::length(cam.transform().forward() - glm::normalize(pivot - behind)), 1e-4f);
    EXPECT_GT(cam.transform().position().y, pivot.y) << "above the pivot at the lowest pitch";

    // The crocodile walks on and turns round: the camera stays behind it.
    croc.transform().setPosition({20, 0, -3});
    croc.transform().setRotation(croc::quatFromEuler({0, 270, 0}));
    // No finger moves in these frames, so the camera is carried along as the crocodile's child.
    // Its yaw of 1 within the parent is kept, which gives 270 + 1 = 271 below.
    w->frames(3);
    const Vec3 movedPivot(20, 1, -3);
    const Vec3 stillBehind = croc::rotate(croc::quatFromEuler({10, 271, 0}), {0, 0, -8}) + movedPivot;
    EXPECT_LT(glm::length(cam.transform().position() - stillBehind), 1e-3f);
}

// Each entry of `verticalDrags` is a drag with a frame of its own, and `pitch` is the angle
// expected after the last one.
struct PitchCase {
    const char* name;
    std::vector<float> verticalDrags;  // pixels, y up
    float pitch;
};

// Takes the parameter through `WithParamInterface` because `OrbitTest` is already a `Test`;
// `TestWithParam` would bring in a second `Test` base.
class OrbitPitchTest : public OrbitTest, public ::testing::WithParamInterface<PitchCase> {};

TEST_P(OrbitPitchTest, APitchPastItsLimitsStopsAtThem) {
    down();
    for (float dy : GetParam().verticalDrags)
        drag({0, dy});
    EXPECT_FLOAT_EQ(orbit.y, GetParam().pitch);
    // The yaw is 0 since the drags are purely vertical. The distance check below shows that
    // limiting the pitch does not change the radius.
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), croc::quatFromEuler({GetParam().pitch, 0, 0})));
    EXPECT_NEAR(glm::length(cam.transform().position() - Vec3(5, 0, 5)), 10, 1e-4);
}

// The limited pitch is what gets stored: in "BackFromTheTop" 100 stops at 80, and 30 pixels back
// give 50, not 70. In "PastAFullTurnWrapsFirst" 370 becomes 10 before the limits apply; limiting
// first would give 80.
INSTANTIATE_TEST_SUITE_P(
    Drags, OrbitPitchTest,
    ::testing::Values(PitchCase{"DownTo50", {-50}, 50},  // dragging down raises the pitch
                      PitchCase{"UpTo10Below", {10}, -10}, PitchCase{"PastTheTop", {-100}, 80},
                      PitchCase{"PastTheBottom", {30}, -20}, PitchCase{"TwoDragsPastTheTop", {-50, -50}, 80},
                      PitchCase{"BackFromTheTop", {-100, 30}, 50},
                      PitchCase{"DownPastTheBottom", {-60, 100}, -20},
                      PitchCase{"PastAFullTurnWrapsFirst", {-370}, 10}),
    CaseName{});

TEST(AnotherCameraClampAngle, WrapsOnceIntoAFullTurnThenClamps) {
    struct Case {
        float angle, min, max, result;
    };
    // -400 wraps to -40 and then stops at -20. 800 loses a single turn and stays at 440, since the
    // limits here allow it. Exactly 360 is not wrapped.
    const Case cases[] = {{50, -20, 80, 50},      {370, -20, 80, 10},   {-400, -20, 80, -20},
                          {-370, -720, 720, -10}, {400, -720, 720, 40}, {800, -720, 720, 440},
                          {-30, -20, 80, -20},    {360, -720, 720, 360}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AnotherCamera::clampAngle(c.angle, c.min, c.max), c.result)
            << c.angle << " in " << c.min << ".." << c.max;
}

// `fingers` plays the touches and runs the frames itself, so a case can spread its input over
// several frames.
struct StillCase {
    const char* name;
    bool withTarget;
    std::function<void(World&, Input&)> fingers;
};

class OrbitStillTest : public ::testing::TestWithParam<StillCase> {};

TEST_P(OrbitStillTest, TheCameraDoesNotMove) {
    auto w = cameraWorld(orbitScene(GetParam().withTarget));
    SceneObject& cam = object(*w, "Cam");
    GetParam().fingers(*w, inputOf(*w));
    w->frames(3);
    const AnotherCamera& orbit = on<AnotherCamera>(cam);
    // Angles of 0 show that the component does not take over the scene's 10 and 20, and the
    // camera's unchanged place and rotation show that it does not apply its own zeros either.
    EXPECT_EQ(orbit.x, 0);
    EXPECT_EQ(orbit.y, 0);
    EXPECT_EQ(cam.transform().position(), Vec3(1, 2, 3));
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), croc::quatFromEuler({10, 20, 0})));
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitStillTest,
                         ::testing::Values(StillCase{"NoTouch", true, [](World& w, Input&) { w.frames(10); }},
                                           StillCase{"RestingTouch", true,
                                                     [](World& w, Input& in) {
                                                         // A touch that is down but has not moved must not
                                                         // place the camera, though the target is set.
                                                         in.touchBegin(0, {100, 100});
                                                         w.frames(10);
                                                     }},
                                           StillCase{"NoTarget", false,
                                                     [](World& w, Input& in) {
                                                         in.touchBegin(0, {100, 100});
                                                         w.frame();
                                                         // This drag is long in both directions, so with a
                                                         // target it would turn the orbit; without one even
                                                         // the stored angles must stay 0.
                                                         in.touchMove(0, {160, 40});
                                                         w.frame();
                                                     }},
                                           StillCase{"LiftedElsewhere", true,
                                                     [](World& w, Input& in) {
                                                         in.touchBegin(0, {100, 100});
                                                         w.frame();
                                                         // The finger ends 60 pixels away with no move in
                                                         // between, so the end of a touch must not count as a
                                                         // drag.
                                                         in.touchEnd(0, {160, 100});
                                                         w.frame();
                                                     }},
                                           StillCase{"OnlyASecondFingerMoves", true,
                                                     [](World& w, Input& in) {
                                                         in.touchBegin(0, {100, 100});
                                                         in.touchBegin(1, {300, 300});
                                                         w.frame();
                                                         // Finger 0 rests while finger 1 moves in each of
                                                         // five frames, so a camera that took any moving
                                                         // touch would turn.
                                                         for (int i = 1; i <= 5; ++i) {
                                                             in.touchMove(1, {300.0f + 10 * i, 300});
                                                             w.frame();
                                                         }
                                                     }}),
                         CaseName{});

// ---- swipe -----------------------------------------------------------------

const char* swipeScene = R"({ "objects": [
  { "name": "Cam", "rotation": [10, 30, 0], "components": [ { "type": "Camera" } ] },
  { "name": "Rig", "components": [ { "type": "swipe", "fields": { "cam": "Cam" } } ] }
]})";

// Defaults: rotspeed 0.3, dir -1, one 0.02 s step a frame: 0.006 degrees per pixel of offset per step.
class SwipeTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> w = cameraWorld(swipeScene);
    Input& input = inputOf(*w);
    SceneObject& cam = object(*w, "Cam");
    // The component sits on "Rig" and turns another object, "Cam", so the tests read the angles
    // from here and the rotation from there.
    swipe& turn = on<swipe>(object(*w, "Rig"));

    void frame() { w->frame(); }
    // Checks the component's stored angles and the camera's real rotation together, so neither can
    // drift from the other unnoticed.
    void expectCameraAt(float pitch, float yaw) const {
        EXPECT_NEAR(turn.rotX, pitch, 1e-4);
        EXPECT_NEAR(turn.rotY, yaw, 1e-4);
        EXPECT_TRUE(sameRotation(cam.transform().rotation(), croc::quatFromEuler({pitch, yaw, 0})));
    }
};

TEST_F(SwipeTest, StartsFromTheCamerasAngles) {
    // The angles are read when the component starts, so a frame has to run before any of them can
    // be checked.
    frame();
    EXPECT_LT(glm::length(turn.ori - Vec3(10, 30, 0)), 1e-3f);
    EXPECT_NEAR(turn.rotX, 10, 1e-3);
    EXPECT_NEAR(turn.rotY, 30, 1e-3);
}

TEST_F(SwipeTest, AFingerHeldAwayFromWhereItWentDownKeepsTurningUntilItStopsMoving) {
    frame();
    input.touchBegin(0, {100, 100});
    frame();
    EXPECT_EQ(turn.intiTouch.position, Vec2(100, 100));
    expectCameraAt(10, 30);  // going down turns nothing

    // Ten steps 100 and 102 pixels right of the start: each turns by its whole offset.
    for (int i = 0; i < 10; ++i) {
        // The finger alternates between two places so that every frame brings a move. The offsets
        // sum to 5 × 100 + 5 × 102 = 1010 pixels, or 6.06 degrees. Turning by the movement since
        // the last frame would give just 102 pixels, or 0.612 degrees.
        input.touchMove(0, {i % 2 == 0 ? 200.0f : 202.0f, 100});
        frame();
    }
    expectCameraAt(10, 30 + 0.006f * 1010);  // dragging right turns right
    const Quat turned = cam.transform().rotation();

    // The finger is still 102 pixels from its start, but an offset without a move turns nothing.
    w->frames(5);  // held still: no moved phase
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), turned));
    expectCameraAt(10, 30 + 0.006f * 1010);

    input.touchEnd(0, {202, 100});
    frame();
    // Lifting puts the stored start back to (0, 0) and leaves the angles alone. The later tests
    // build on this emptied value.
    EXPECT_EQ(turn.intiTouch.position, Vec2(0, 0));
    expectCameraAt(10, 30 + 0.006f * 1010);
}

struct TiltCase {
    const char* name;
    float fingerY;  // where the finger is held, having gone down at y = 100
    int steps;
    float pitch;
};

// Reuses the fixture of `SwipeTest` and adds the parameter, as `OrbitPitchTest` does.
class SwipeTiltTest : public SwipeTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(SwipeTiltTest, ThePitchStaysWithin45Degrees) {
    frame();
    input.touchBegin(0, {100, 100});
    frame();
    // The starting pitch of 10 looks slightly down, so this height is about -0.17; the checks at
    // the end compare against it.
    const float lookingUp = cam.transform().forward().y;
    for (int i = 0; i < GetParam().steps; ++i) {
        // The half pixel sideways keeps the finger moving in every step while its height stays
        // fixed. It also adds 0.003 degrees of yaw in every second step, so the rotation below is
        // compared with the component's own `rotY` and not with 30.
        input.touchMove(0, {i % 2 == 0 ? 100.0f : 100.5f, GetParam().fingerY});
        frame();
    }
    EXPECT_NEAR(turn.rotX, GetParam().pitch, 1e-3);
    EXPECT_TRUE(sameRotation(cam.transform().rotation(), croc::quatFromEuler({turn.rotX, turn.rotY, 0})));
    // Dragging up tilts it up, dragging down tilts it down.
    if (GetParam().fingerY > 100) {
        EXPECT_GT(cam.transform().forward().y, lookingUp);
    } else {
        EXPECT_LT(cam.transform().forward().y, lookingUp);
    }
}

// Ten pixels up take off 0.06 degrees a step, so ten steps lead from 10 to 9.4. At 500 pixels a
// step is 3 degrees and thirty steps are 90: unlimited, the pitch would reach -80 or 100, and it
// stops at -45 or 45.
INSTANTIATE_TEST_SUITE_P(Drags, SwipeTiltTest,
                         ::testing::Values(TiltCase{"ALittleUp", 110, 10, 10 - 0.06f * 10},
                                           TiltCase{"FarUp", 600, 30, -45},
                                           TiltCase{"FarDown", -400, 30, 45}),
                         CaseName{});

// All fingers share one stored start, so the result depends on the order in which the touches are
// handled within a step.
TEST_F(SwipeTest, TwoFingersTurnInTouchOrderFromTheLastStoredStart) {
    frame();
    input.touchBegin(0, {100, 100});
    input.touchBegin(1, {300, 300});  // went down second: its start is the one kept
    frame();
    EXPECT_EQ(turn.intiTouch.position, Vec2(300, 300));

    input.touchMove(0, {110, 100});  // offset (190, 200) from finger 1's start
    input.touchMove(1, {300, 310});  // offset (0, -10)
    frame();
    // Offsets here are start minus finger, at 0.006 degrees per pixel. Finger 0 adds 200 × 0.006 =
    // 1.2 to the pitch and takes 1.14 off the yaw; finger 1 takes 0.06 off the pitch. That gives
    // 11.14 and 28.86.
    expectCameraAt(10 + 1.2f - 0.06f, 30 - 1.14f);

    // Finger 0, first in order, lifts and empties the start; finger 1's move then measures from (0, 0).
    input.touchEnd(0, {110, 100});
    input.touchMove(1, {300, 320});
    frame();
    // From (0, 0) the whole position (300, 320) counts as the offset: 1.92 off the pitch and 1.8
    // onto the yaw, giving 9.22 and 30.66.
    expectCameraAt(10 + 1.2f - 0.06f - 1.92f, 30 - 1.14f + 1.8f);
}

TEST_F(SwipeTest, AMoveWhoseBeganWasNotSeenMeasuresFromTheEmptiedStart) {
    frame();
    // A full gesture comes first, so the start is (0, 0) because a lift emptied it and not just
    // because no finger has gone down yet.
    input.touchBegin(0, {50, 50});
    frame();
    input.touchMove(0, {60, 50});
    frame();
    input.touchEnd(0, {60, 50});
    frame();
    // The first gesture has already turned the yaw by 0.06, so the angles are taken here and the
    // last check measures just the second one.
    const float pitch = turn.rotX, yaw = turn.rotY;

    // The finger goes down while the game is frozen: that frame has no physics step.
    w->clock().setTimeScale(0.000001f);
    input.touchBegin(0, {100, 100});
    frame();
    EXPECT_EQ(turn.intiTouch.position, Vec2(0, 0));
    // Normal time must be back before the move, or that frame would have no physics step either
    // and the move would be missed as well.
    w->clock().setTimeScale(1);
    input.touchMove(0, {110, 100});
    frame();
    // The offset is the whole position (110, 100), which gives 0.66 of yaw and 0.6 of pitch.
    // Measured from where the finger really went down it would be 10 pixels, or 0.06 of yaw.
    expectCameraAt(pitch - 0.6f, yaw + 0.66f);
}

TEST(Swipe, WithoutACameraItLogsTheMissingFieldOnce) {
    auto w = cameraWorld(R"({ "objects": [ { "name": "Rig", "components": [ { "type": "swipe" } ] } ]})");
    // Three frames run, so a message repeated in each frame would be counted three times.
    w->frames(3);
    int lines = 0;
    for (const auto& e : w->log().entries())
        if (e.text.find("swipe on 'Rig' in start: field 'cam'") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);
}

TEST(CameraSceneCheck, ADragCameraWithoutItsCameraIsNamed) {
    croc::SceneLibrary library;
    // "Cam" has an `AnotherCamera` without a target and "Rig" a complete `swipe`; neither may be
    // reported. `ElementsAre` below accepts exactly one problem, the one of "Loose".
    library.add({"level"}, R"({ "objects": [
      { "name": "Cam", "components": [ { "type": "Camera" }, { "type": "AnotherCamera" } ] },
      { "name": "Rig", "components": [ { "type": "swipe", "fields": { "cam": "Cam" } } ] },
      { "name": "Loose", "components": [ { "type": "swipe" } ] }
    ]})");
    croc::CheckReport report =
        croc::checkScenes(library, [] { return croc::test::makeWorld(cameraOptions()); });
    EXPECT_THAT(report.problems,
                ::testing::ElementsAre("<memory:level>: swipe on 'Loose': no camera is set in "
                                       "'cam': dragging turns nothing"));
}

}  // namespace
}  // namespace croc::game::test
