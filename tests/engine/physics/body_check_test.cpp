// Bad rigid-body and collider values in scene files: `croc check` names the
// file and the JSON path, and the field keeps its default.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "tests/engine/physics/physics_world.hpp"

namespace croc::test {
namespace {

TEST(BodyCheck, RefusedValuesAreNamedWithFileAndPath) {
    struct Case {
        const char* component;
        const char* fields;
        const char* problem;  // after the file name
    };
    // Each case holds one bad value, so one problem is expected. The valid mass of 2 beside the
    // bad drag must not be reported, and a bad list entry is named by its index: 40 in [1, 40] is
    // at mask/1.
    const Case cases[] = {
        {"RigidBody", R"({ "mass": -1 })",
         ": /objects/0/components/0/fields/mass: -1 is not allowed: 0 or more"},
        {"RigidBody", R"({ "mass": 2, "drag": -0.5 })",
         ": /objects/0/components/0/fields/drag: -0.5 is not allowed: 0 or more"},
        {"RigidBody", R"({ "angularDrag": -2 })",
         ": /objects/0/components/0/fields/angularDrag: -2 is not allowed: 0 or more"},
        {"RigidBody", R"({ "friction": -0.1 })",
         ": /objects/0/components/0/fields/friction: -0.1 is not allowed: 0 or more"},
        {"RigidBody", R"({ "bounciness": 1.5 })",
         ": /objects/0/components/0/fields/bounciness: 1.5 is not allowed: from 0 to 1"},
        {"BoxCollider", R"({ "layer": 32 })",
         ": /objects/0/components/0/fields/layer: 32 is not a layer: 0 to 31"},
        {"BoxCollider", R"({ "mask": [1, 40] })",
         ": /objects/0/components/0/fields/mask/1: expected a layer from 0 to 31, found 40"},
        {"SphereCollider", R"({ "mask": "all" })",
         ": /objects/0/components/0/fields/mask: expected a list of layers (0 to 31) or a bit set (0 to "
         "4294967295)"},
    };
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("croc_body_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, closed at the end of the statement, so the file is fully written
    // before the library opens it.
    std::ofstream(dir / "build.json") << R"({"scenes": [{"file": "a.json"}]})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Opening the stream empties the file, so each case replaces the scene of the one before
        // under the name build.json lists.
        std::ofstream(dir / "a.json") << R"({"objects": [{"name": "Crate", "components": [{"type": ")"
                                      << c.component << R"(", "fields": )" << c.fields << "}]}]}";
        // Opened anew for each case, after a.json is written, so nothing read for an earlier case
        // can carry over.
        SceneLibrary library = SceneLibrary::open(dir);
        CheckReport report = checkScenes(library, [] { return std::make_unique<World>(physicsOptions()); });
        // Stops the test on a wrong count, since the next line reads problems[0].
        ASSERT_EQ(report.problems.size(), 1u);
        EXPECT_EQ(report.problems[0], (dir / "a.json").string() + c.problem);
    }
    std::filesystem::remove_all(dir);
}

TEST(BodyCheck, ARefusedValueLeavesTheDefaultAndTheRestOfTheBody) {
    auto w = physicsWorld(R"({ "objects": [ { "name": "Crate", "components": [
        { "type": "RigidBody", "fields": { "mass": -3, "friction": 0.9 } },
        { "type": "BoxCollider", "fields": { "layer": -1, "mask": [2, 3] } } ] } ] })");
    const auto& body = *w->findPath("Crate")->getComponent<RigidBody>();
    const auto& box = *w->findPath("Crate")->getComponent<BoxCollider>();
    // The refused -3 is neither stored nor clamped to a nearby value; friction, from the same
    // component, is still read.
    EXPECT_EQ(body.mass, 0.0f);
    EXPECT_EQ(body.friction, 0.9f);
    EXPECT_EQ(box.layer, 0);
    // Each listed layer sets the bit of its number: 2 gives 4 and 3 gives 8, together 12 or
    // 0b1100. The refused layer beside it does not disturb the mask.
    EXPECT_EQ(box.mask.bits, 0b1100u);
    // One entry for the mass and one for the layer; the accepted fields add none.
    EXPECT_EQ(w->log().engineCount(), 2u);
}

}  // namespace
}  // namespace croc::test
