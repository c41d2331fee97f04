// The slider joints: each empties and logs its own slider when started, then
// every frame sets its joint from the slider's band, logging the slider; a
// value in no band (below 0.05, or in one of cran3's gaps) leaves the joint and
// logs nothing; exactly 0 puts it back to rest.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/ui/slider.hpp"
#include "game/construction/cran_joints.hpp"
#include "tests/support/test_world.hpp"

namespace croc::game::test {
namespace {

using croc::test::componentAt;
using croc::test::objectAt;

std::string jointScene(const std::string& type) {
    return R"({ "objects": [
      { "name": "Arm" },
      { "name": "Ui", "components": [ { "type": "UiLayer" } ], "children": [
          { "name": "Bar", "components": [ { "type": "Slider", "fields": { "value": 0.5 } },
                                           { "type": ")" +
           type + R"(", "fields": { "X": "Arm" } } ] } ] } ] })";
}

struct Joint {
    std::unique_ptr<croc::World> world;
    explicit Joint(const std::string& type) : world(croc::test::worldWithScene(jointScene(type))) {}
    croc::Slider& bar() const { return componentAt<croc::Slider>(*world, "Ui/Bar"); }
    croc::Quat arm() const { return objectAt(*world, "Arm").transform().localRotation(); }
    std::size_t logged() const { return world->log().count("Bar (Slider)"); }
};

bool sameRotation(const croc::Quat& a, const croc::Quat& b) {
    return std::abs(glm::dot(a, b)) > 1 - 1e-6f;
}

TEST(SliderJoints, StartEmptiesAndLogsTheSliderThenTheRestAngleFollows) {
    for (const char* type : {"cran2", "cran3", "cran4"}) {
        SCOPED_TRACE(type);
        Joint j(type);
        j.world->frame();
        EXPECT_EQ(j.bar().value(), 0.0f);
        EXPECT_EQ(j.logged(), 2u);  // taken when started, then the first frame's angle
        EXPECT_EQ(j.world->log().engineCount(), 0u);
    }
    Joint j("cran3");
    j.world->frame();
    // cran3's odd y and z: the same orientation as (angle, 180, 180).
    EXPECT_TRUE(sameRotation(j.arm(), croc::quatFromEuler({-210, -1260, -1260})));
    EXPECT_TRUE(sameRotation(j.arm(), croc::quatFromEuler({-210, 180, 180})));
}

struct BandCase {
    float v;
    std::optional<float> cran2, cran3, cran4;  // none: the joint keeps its angle
};

class SliderBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(SliderBands, PickTheAngleOfTheValuesBandOrKeepTheLastOne) {
    const BandCase& c = GetParam();
    const struct {
        const char* type;
        std::optional<float> angle;
        float y, z;
    } joints[] = {{"cran2", c.cran2, 0, 0}, {"cran3", c.cran3, -1260, -1260}, {"cran4", c.cran4, 0, 0}};
    for (const auto& joint : joints) {
        SCOPED_TRACE(joint.type);
        Joint j(joint.type);
        j.world->frame();
        // Somewhere no band puts it, to see whether the frame sets it.
        const croc::Quat before = croc::quatFromEuler({33, 0, 0});
        objectAt(*j.world, "Arm").transform().setLocalRotation(before);
        const std::size_t logged = j.logged();
        j.bar().setMinValue(-1);  // a wider slider, to reach values past both ends
        j.bar().setMaxValue(2);
        j.bar().setValue(c.v);
        j.world->frame();
        if (joint.angle) {
            EXPECT_TRUE(sameRotation(j.arm(), croc::quatFromEuler({*joint.angle, joint.y, joint.z})))
                << "at " << c.v;
            EXPECT_EQ(j.logged(), logged + 1);
        } else {
            EXPECT_TRUE(sameRotation(j.arm(), before)) << "at " << c.v;
            EXPECT_EQ(j.logged(), logged);
        }
    }
}

constexpr std::nullopt_t keeps = std::nullopt;

// Every band by its lower edge (which it includes), and the values between and beyond them.
INSTANTIATE_TEST_SUITE_P(Table, SliderBands,
                         ::testing::Values(BandCase{0.0f, 10, -210, 0}, BandCase{0.03f, keeps, keeps, keeps},
                                           BandCase{-0.2f, keeps, keeps, keeps}, BandCase{0.05f, 7, -204, -9},
                                           BandCase{0.0999f, 7, -204, -9}, BandCase{0.1f, 4, -198, -18},
                                           BandCase{0.15f, 1, -192, -27}, BandCase{0.2f, -2, -186, -36},
                                           BandCase{0.25f, -5, -180, -45}, BandCase{0.3f, -8, -174, -54},
                                           BandCase{0.35f, -11, -168, -63}, BandCase{0.4f, -14, -162, -69},
                                           BandCase{0.45f, -17, -156, -80}, BandCase{0.5f, -21, -150, -92},
                                           BandCase{0.57f, -21, keeps, -92},  // cran3's gaps
                                           BandCase{0.6f, -24, -144, -100}, BandCase{0.65f, -27, -138, -110},
                                           BandCase{0.7f, -31, -130, -120}, BandCase{0.77f, -31, keeps, -120},
                                           BandCase{0.8f, -35, -122, -130}, BandCase{0.87f, -35, keeps, -130},
                                           BandCase{0.9f, -39, -116, -140}, BandCase{0.95f, -43, -108, -155},
                                           BandCase{1.0f, -43, -108, -155},
                                           BandCase{1.01f, keeps, keeps, keeps}));

TEST(SliderJoints, ALowValueKeepsTheAngleAndZeroPutsItBackToRest) {
    Joint j("cran4");
    j.world->frame();
    j.bar().setValue(0.5f);
    j.world->frame();
    const croc::Quat at = croc::quatFromEuler({-92, 0, 0});
    ASSERT_TRUE(sameRotation(j.arm(), at));
    j.bar().setValue(0.03f);
    j.world->frames(5);
    EXPECT_TRUE(sameRotation(j.arm(), at));
    j.bar().setValue(0);
    j.world->frame();
    EXPECT_TRUE(sameRotation(j.arm(), croc::quatFromEuler({0, 0, 0})));
}

// Without a slider on its object the joint faults at its start and each frame, and only there.
TEST(SliderJoints, WithoutASliderOnlyTheJointFaults) {
    auto world = croc::test::worldWithScene(R"({ "objects": [
      { "name": "Arm" }, { "name": "Joint", "components": [ { "type": "cran2", "fields": { "X": "Arm" } } ] } ] })");
    world->frames(3);
    EXPECT_EQ(world->log().engineCount(), 4u);  // the start, then three frames
    EXPECT_TRUE(sameRotation(objectAt(*world, "Arm").transform().localRotation(), croc::Quat(1, 0, 0, 0)));
}

TEST(SliderJointsCheck, NamesAMissingSliderOrJoint) {
    croc::SceneLibrary library;
    library.add({"arm"}, R"({ "objects": [
      { "name": "Arm" },
      { "name": "Ok", "components": [ { "type": "Slider" }, { "type": "cran2", "fields": { "X": "Arm" } } ] },
      { "name": "NoBar", "components": [ { "type": "cran3", "fields": { "X": "Arm" } } ] },
      { "name": "NoArm", "components": [ { "type": "Slider" }, { "type": "cran4" } ] }
    ]})");
    const croc::CheckReport report = croc::checkScenes(library, [] { return croc::test::makeWorld(); });
    EXPECT_THAT(report.problems,
                ::testing::UnorderedElementsAre(
                    "<memory:arm>: cran3 on 'NoBar': no Slider on NoBar: the joint has nothing to follow",
                    "<memory:arm>: cran4 on 'NoArm': X is not set"));
}

}  // namespace
}  // namespace croc::game::test
