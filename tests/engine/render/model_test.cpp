// Models: the shipped crocodile read from its file and posed by its clips,
// damaged files refused with a reason, the "models" section and the
// renderer's "model" field in scenes, and `croc check`'s clip check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>

#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "tests/engine/app/module_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const std::string models = CROC_SOURCE_DIR "/scenes/models/";

class ModelFile : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!modelFilesSupported()) GTEST_SKIP() << "this build reads no model files (no libtinygltf-dev)";
        ASSERT_TRUE(loadModelFile(models + "crocodile.glb", croc)) << croc.error;
    }
    // Where a point of node `node` (in the node's own space) lies in the model when posed.
    Vec3 posed(const char* node, const std::string& clip, float time, Vec3 point = {0, 0, 0}) {
        std::vector<glm::mat4> matrices;
        croc.pose(croc.clipIndex(clip), time, true, matrices);
        return Vec3(matrices[static_cast<std::size_t>(croc.nodeIndex(node))] * glm::vec4(point, 1));
    }
    Model croc;
};

TEST_F(ModelFile, TheCrocodileHasItsPartsAndAClipForEveryStateOfItsController) {
    for (const char* part : {"Body", "Head", "Jaw", "EyeL", "EyeR", "Tail1", "Tail2", "Tail3", "LegFL",
                             "LegFR", "LegBL", "LegBR"})
        EXPECT_GE(croc.nodeIndex(part), 0) << part;
    for (const char* clip : {"idle", "walk", "run", "swim", "bite", "dead"})
        EXPECT_GE(croc.clipIndex(clip), 0) << clip;
    EXPECT_TRUE(croc.loaded());
    // Every vertex names a node, and every index a vertex.
    for (const ModelVertex& v : croc.vertices)
        ASSERT_LT(static_cast<std::size_t>(v.node), croc.nodes.size());
    for (std::uint32_t i : croc.indices)
        ASSERT_LT(i, croc.vertices.size());
    // Parents come before their children, so one pass poses every node.
    for (std::size_t i = 0; i < croc.nodes.size(); ++i)
        EXPECT_LT(croc.nodes[i].parent, static_cast<int>(i)) << croc.nodes[i].name;
}

TEST_F(ModelFile, TheBiteOpensTheJawAndTheWalkSwingsTheLegs) {
    // The tip of the jaw, at rest and at the bite's widest, drops well below the head.
    const Vec3 tip{0, -0.06f, 0.9f};
    const Vec3 shut = posed("Jaw", "idle", 0, tip);
    const Vec3 open = posed("Jaw", "bite", 0.15f, tip);
    EXPECT_LT(open.y, shut.y - 0.3f);
    // The head's rest pose is where the idle clip leaves it: the idle moves only the tail.
    EXPECT_NEAR(glm::distance(posed("Head", "idle", 1.3f), posed("Head", "idle", 0)), 0, 1e-5f);
    EXPECT_GT(
        glm::distance(posed("Tail3", "idle", 0.75f, {0, 0, -0.8f}), posed("Tail3", "idle", 0, {0, 0, -0.8f})),
        0.02f);

    // A foot swings forward and back over a step; the diagonal legs move together.
    const Vec3 foot{0, -0.3f, 0};
    const float quarter = 0.25f, threeQuarters = 0.75f;
    EXPECT_GT(
        glm::distance(posed("LegFL", "walk", quarter, foot), posed("LegFL", "walk", threeQuarters, foot)),
        0.2f);
    const float frontLeft = posed("LegFL", "walk", quarter, foot).z - posed("LegFL", "idle", 0, foot).z;
    const float backRight = posed("LegBR", "walk", quarter, foot).z - posed("LegBR", "idle", 0, foot).z;
    const float frontRight = posed("LegFR", "walk", quarter, foot).z - posed("LegFR", "idle", 0, foot).z;
    EXPECT_GT(frontLeft * backRight, 0);
    EXPECT_LT(frontLeft * frontRight, 0);
}

TEST_F(ModelFile, LoopingClipsWrapAndOthersHoldTheirEnd) {
    const int walk = croc.clipIndex("walk");
    const int bite = croc.clipIndex("bite");
    const float walkLength = croc.clips[static_cast<std::size_t>(walk)].duration;
    const float biteLength = croc.clips[static_cast<std::size_t>(bite)].duration;
    ASSERT_GT(walkLength, 0);
    ASSERT_GT(biteLength, 0);
    std::vector<glm::mat4> a, b;
    const auto jaw = static_cast<std::size_t>(croc.nodeIndex("Jaw"));
    const auto leg = static_cast<std::size_t>(croc.nodeIndex("LegFL"));
    struct Case {
        int clip;
        float time, sameAs;
        bool loop;
        std::size_t node;
    };
    for (const Case& c :
         {Case{walk, 0.3f + 2 * walkLength, 0.3f, true, leg}, Case{walk, -0.2f, walkLength - 0.2f, true, leg},
          Case{bite, 10 * biteLength, biteLength, false, jaw}, Case{bite, -1, 0, false, jaw}}) {
        croc.pose(c.clip, c.time, c.loop, a);
        croc.pose(c.clip, c.sameAs, c.loop, b);
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(glm::distance(a[c.node][col], b[c.node][col]), 0, 1e-4f) << c.time;
    }
    // Without a clip, the rest pose: the jaw shut.
    croc.pose(-1, 0.15f, true, a);
    croc.pose(bite, 0.15f, false, b);
    EXPECT_GT(glm::distance(a[jaw][1], b[jaw][1]), 0.3f);
}

// Every model the generator writes reads, with the clips the game's controllers and machines play,
// and stands where its objects put it: on the ground, or (a vehicle's body, a wheel) as high as
// the vehicle's wheel objects leave it.
TEST_F(ModelFile, EveryShippedModelReadsWithItsClips) {
    struct Case {
        const char* name;
        std::vector<const char*> clips;
        float lowest = 0;  // the rest pose's lowest point
    };
    const Case cases[] = {
        {"crocodile", {"idle", "walk", "run", "swim", "bite", "dead"}},
        {"person", {"idle", "walk", "run", "flee", "push", "pull", "cut", "dance", "cheer"}},
        {"person_stout", {"idle", "walk", "run", "flee", "push", "pull", "cut", "dance", "cheer"}},
        {"person_slim", {"idle", "walk", "run", "flee", "push", "pull", "cut", "dance", "cheer"}},
        {"person_tall", {"idle", "walk", "run", "flee", "push", "pull", "cut", "dance", "cheer"}},
        {"cow", {"walk", "idle"}},
        {"horse", {"walk", "idle"}},
        {"zebra", {"walk", "idle"}},
        {"stag", {"walk", "idle"}},
        {"goat", {"walk", "idle"}},
        {"sheep", {"walk", "idle"}},
        {"chicken", {"walk", "idle"}},
        {"house", {}},
        {"tree", {"idle"}},
        {"acacia", {"idle"}},
        {"car", {"drive"}},
        {"car_body", {}, 0.45f},
        {"car_jafreerson", {}, 0.45f},
        {"car_smithcoupe", {}, 0.45f},
        {"car_shubert", {}, 0.45f},
        {"car_mercedes", {}, 0.45f},
        {"car_lassiter", {}, 0.45f},
        {"wheel", {}, -0.5f},
        {"truck", {"tip"}, 0.65f},
        {"loader", {}, 0.8f},
        {"tractor", {"drive"}},
        {"seed_drill", {"idle", "walk", "push", "pull", "cut"}},
        {"tower_crane_mast", {}},
        {"tower_crane_top", {}, -1.3f},
        {"tower_crane_small_mast", {}},
        {"tower_crane_small_top", {}, -0.35f},
        {"crane_trolley", {}, -0.3f},
        {"crane_truck", {}},
        {"crane_boom", {}, -0.58f},
        {"crane_arm", {}, -0.25f},
        {"crane_grab", {}, -0.25f},
        {"bridge_machine", {}, 0.75f},
        {"bridge_axle", {"still", "rolling", "reversing"}, -0.5f},
        {"bridge_jack", {"carried", "set", "off"}, -0.3f},
        {"bridge_outrigger", {"raised", "lowering", "down", "raising"}, -0.075f},
        {"bridge_carrier", {}, -0.4f},
        {"bridge_pier", {}},
        {"helicopter", {"fly", "idle"}},
        {"rocket", {"burn", "idle"}},
        {"fence", {}},
        {"pen", {}},
        {"water_edge", {}},
        {"rock", {}},
        {"barn", {}},
        {"cart", {}},
        {"hay_bale", {}},
        {"weed", {"idle"}},
        {"wheat", {"idle"}},
        {"seedling", {}},
        {"deck_panel", {"laying", "laid"}, -0.125f},
        {"panel_stand", {}},
        {"winch", {}, -0.2f},
        {"lift_block", {}, -0.25f},
        {"cargo_block", {}, -0.5f},
        {"pad", {}},
        {"boundary_fence", {}},
        {"bird", {"idle"}, -0.1f},
        {"fish", {"idle"}, -0.14f},
        {"carcass", {}, -0.15f},
        {"hide", {}, -0.2f},
        {"marker", {"idle"}, -1.5f},
    };
    for (const auto& [name, clips, expectedLowest] : cases) {
        Model model;
        ASSERT_TRUE(loadModelFile(models + name + ".glb", model)) << name << ": " << model.error;
        EXPECT_TRUE(model.loaded()) << name;
        EXPECT_EQ(model.clips.size(), clips.size()) << name;
        for (const char* clip : clips) {
            const int i = model.clipIndex(clip);
            ASSERT_GE(i, 0) << name << " has no clip " << clip;
            EXPECT_GT(model.clips[static_cast<std::size_t>(i)].duration, 0) << name << " " << clip;
        }
        // Standing on the ground: nothing of the rest pose far below y = 0.
        std::vector<glm::mat4> rest;
        model.pose(-1, 0, false, rest);
        float lowest = 1e9f;
        for (const ModelVertex& v : model.vertices)
            lowest = std::min(lowest, (rest[static_cast<std::size_t>(v.node)] *
                                       glm::vec4(v.position[0], v.position[1], v.position[2], 1))
                                          .y);
        EXPECT_NEAR(lowest, expectedLowest, 0.06f) << name;
    }
}

// Scenery that stands many to a scene (a field's plants, a shore's edges, a yard's blocks, a flock) stays
// a few dozen triangles, so a level of them costs the window little.
TEST_F(ModelFile, SceneryDrawnManyTimesIsCheap) {
    struct Case {
        const char* name;
        std::size_t triangles;  // at most
    };
    const Case cases[] = {
        {"seedling", 20}, {"weed", 50}, {"wheat", 200},   {"water_edge", 80}, {"cargo_block", 90},
        {"bird", 100},    {"fish", 70}, {"carcass", 130}, {"hide", 60},       {"marker", 80},
    };
    for (const auto& [name, most] : cases) {
        Model model;
        ASSERT_TRUE(loadModelFile(models + name + ".glb", model)) << name << ": " << model.error;
        EXPECT_LE(model.indices.size() / 3, most) << name;
    }
}

// The builds of a person are one rig: every scene may draw any of them under the same animator.
// They differ in shape (a wider torso, longer legs) and all stand between 1.85 and 2.1 m tall.
TEST_F(ModelFile, EveryBuildOfAPersonHasTheSameRigInItsOwnShape) {
    Model average;
    ASSERT_TRUE(loadModelFile(models + "person.glb", average)) << average.error;
    const auto extent = [](const Model& m, int axis) {
        std::vector<glm::mat4> rest;
        m.pose(-1, 0, false, rest);
        float lo = 1e9f, hi = -1e9f;
        for (const ModelVertex& v : m.vertices) {
            const glm::vec4 p = rest[static_cast<std::size_t>(v.node)] *
                                glm::vec4(v.position[0], v.position[1], v.position[2], 1);
            lo = std::min(lo, p[axis]);
            hi = std::max(hi, p[axis]);
        }
        return hi - lo;
    };
    struct Case {
        const char* name;
        int wider;  // -1, 0 or 1: its shoulders against the average build's
        int taller;
    };
    for (const Case& c :
         {Case{"person_stout", 1, -1}, Case{"person_slim", -1, 1}, Case{"person_tall", 0, 1}}) {
        Model build;
        ASSERT_TRUE(loadModelFile(models + c.name + ".glb", build)) << c.name << ": " << build.error;
        ASSERT_EQ(build.nodes.size(), average.nodes.size()) << c.name;
        for (std::size_t i = 0; i < build.nodes.size(); ++i) {
            EXPECT_EQ(build.nodes[i].name, average.nodes[i].name) << c.name;
            EXPECT_EQ(build.nodes[i].parent, average.nodes[i].parent) << c.name;
        }
        ASSERT_EQ(build.clips.size(), average.clips.size()) << c.name;
        for (const auto& clip : average.clips)
            EXPECT_GE(build.clipIndex(clip.name), 0) << c.name << " " << clip.name;
        const float height = extent(build, 1);
        EXPECT_GT(height, 1.85f) << c.name;
        EXPECT_LT(height, 2.1f) << c.name;
        const float widthChange = extent(build, 0) - extent(average, 0);
        const float heightChange = height - extent(average, 1);
        if (c.wider != 0) {
            EXPECT_GT(widthChange * static_cast<float>(c.wider), 0.02f) << c.name;
        }
        EXPECT_GT(heightChange * static_cast<float>(c.taller), 0.02f) << c.name;
    }
}

// Damaged files: each is refused with a reason and leaves a model without parts.
TEST_F(ModelFile, DamagedFilesAreRefusedWithAReason) {
    std::ifstream in(models + "crocodile.glb", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 1000u);
    std::string badJson = good;
    badJson[24] = '#';  // inside the JSON chunk
    std::string badLength = good;
    badLength[8] = '\x10';  // the header's total length no longer matches the file
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"text", "this is not a model"},
        {"the first half", good.substr(0, good.size() / 2)},
        {"a broken JSON chunk", badJson},
        {"a wrong length", badLength},
    };
    const auto path =
        std::filesystem::temp_directory_path() / ("croc_model_" + std::to_string(::getpid()) + ".glb");
    for (const auto& [what, bytes] : cases) {
        std::ofstream(path, std::ios::binary) << bytes;
        Model model;
        EXPECT_FALSE(loadModelFile(path.string(), model)) << what;
        EXPECT_FALSE(model.error.empty()) << what;
        EXPECT_FALSE(model.loaded()) << what;
        EXPECT_TRUE(model.vertices.empty() && model.nodes.empty() && model.clips.empty()) << what;
    }
    std::filesystem::remove(path);
}

// A folder holding a build of one scene and, beside it, model files.
class ModelScene : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!modelFilesSupported()) GTEST_SKIP() << "this build reads no model files (no libtinygltf-dev)";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("croc_models_" + std::to_string(::getpid()) + "_" + info->name());
        std::filesystem::create_directories(dir_ / "models");
        std::filesystem::copy_file(models + "crocodile.glb", dir_ / "models" / "crocodile.glb");
        std::ofstream(dir_ / "models" / "broken.glb") << "glTF but not really";
        std::ofstream(dir_ / "build.json")
            << R"({ "scenes": [ { "file": "hunt.json", "names": ["hunt"] } ] })";
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // The scene: a crocodile drawn by `model` ("crocodile", "broken" or "gone"), its animator
    // running a controller of `states`.
    void writeScene(const std::string& model, const std::string& states) {
        std::ofstream(dir_ / "hunt.json") << R"({ "assets": {
            "materials": { "crocodile": { "color": [0.2, 0.5, 0.2, 1] } },
            "models": { ")" + model + R"(": { "file": "models/)" +
                                                 model + R"(.glb" } },
            "controllers": { "croc": { "states": )" +
                                                 states + R"( } } },
          "objects": [ { "name": "Croc", "components": [
            { "type": "Animator", "fields": { "controller": "croc" } },
            { "type": "Renderer", "fields": { "shape": "capsule", "materials": ["crocodile"], "model": ")" +
                                                 model + R"(" } } ] } ] })";
    }
    std::vector<std::string> check() {
        return checkScenes(SceneLibrary::open(dir_), [] { return makeWorld(); }).problems;
    }

    std::filesystem::path dir_;
};

const std::string crocStates = R"([ { "name": "idle" }, { "name": "bite" }, { "name": "dead" } ])";

TEST_F(ModelScene, AModelBesideTheSceneIsDrawnAndSharedAcrossLoads) {
    writeScene("crocodile", crocStates);
    EXPECT_THAT(check(), IsEmpty());
    auto world = makeWorld([&] {
        WorldOptions o;
        o.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(dir_));
        return o;
    }());
    ASSERT_TRUE(world->loadSceneNow("hunt"));
    world->frame();
    const Renderer& renderer = componentAt<Renderer>(*world, "Croc");
    ASSERT_TRUE(renderer.drawsModel());
    const Model* first = renderer.model().get();
    EXPECT_GE(first->nodeIndex("Jaw"), 0);
    world->loadScene("hunt");
    world->frame();
    EXPECT_EQ(componentAt<Renderer>(*world, "Croc").model().get(), first);
}

TEST_F(ModelScene, AMissingOrDamagedModelIsReportedWithItsFileAndTheSceneGoesOn) {
    struct Case {
        const char* model;
        const char* problem;
    };
    for (const Case& c : {Case{"gone", "/assets/models/gone/file: no model file '"},
                          Case{"broken", "/assets/models/broken/file: the model file '"}}) {
        writeScene(c.model, crocStates);
        const std::vector<std::string> problems = check();
        ASSERT_EQ(problems.size(), 1u) << c.model << ": " << ::testing::PrintToString(problems);
        EXPECT_THAT(problems[0], HasSubstr((dir_ / "hunt.json").string() + ": " + c.problem));
        EXPECT_THAT(problems[0], HasSubstr((dir_ / "models" / (std::string(c.model) + ".glb")).string()));

        auto world = makeWorld([&] {
            WorldOptions o;
            o.scenes = std::make_shared<SceneLibrary>(SceneLibrary::open(dir_));
            return o;
        }());
        ASSERT_TRUE(world->loadSceneNow("hunt"));
        world->frames(3);
        // The renderer keeps the model's name but draws its shape.
        const Renderer& renderer = componentAt<Renderer>(*world, "Croc");
        ASSERT_NE(renderer.model(), nullptr) << c.model;
        EXPECT_EQ(renderer.model()->name, c.model);
        EXPECT_FALSE(renderer.drawsModel()) << c.model;
        EXPECT_EQ(renderer.shape(), RenderShape::Capsule);
        bool logged = false;
        for (const auto& entry : world->log().entries())
            logged = logged || entry.text.find(c.problem) != std::string::npos;
        EXPECT_TRUE(logged) << c.model;
    }
}

TEST_F(ModelScene, CheckWantsAClipForEveryStateOfTheAnimatorThatPlaysTheModel) {
    writeScene("crocodile",
               R"([ { "name": "idle" }, { "name": "yawn" }, { "name": "bite" }, { "name": "roll" } ])");
    EXPECT_THAT(check(), ElementsAre(AllOf(HasSubstr("Animator on 'Croc'"),
                                           HasSubstr("model 'crocodile' has no clip 'yawn' for state 'yawn'"),
                                           HasSubstr("no clip 'roll' for state 'roll'"))));
    // A model that could not be read is reported once, for its file, not for its clips.
    writeScene("broken", R"([ { "name": "yawn" } ])");
    EXPECT_EQ(check().size(), 1u);
}

}  // namespace
}  // namespace croc::test
