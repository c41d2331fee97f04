// Strict scene reading: every problem named with its file and JSON path.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "apps/croc/game_world.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/data/scene_reader.hpp"
#include "engine/scene/world.hpp"
#include "tests/support/test_world.hpp"

namespace croc::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

std::vector<std::string> issuesOf(const std::string& text) {
    auto world = makeWorld();
    SceneBuilder builder = world->sceneBuilder();
    BuiltScene built = buildScene(builder, nlohmann::json::parse(text), "level.json");
    std::vector<std::string> out;
    for (const auto& i : built.issues)
        out.push_back(i.text());
    return out;
}

struct BadScene {
    const char* scene;
    const char* issue;
};

class SceneReaderErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneReaderErrors, NameTheFileAndTheJsonPath) {
    EXPECT_THAT(issuesOf(GetParam().scene), ElementsAre(GetParam().issue));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReaderErrors,
    ::testing::Values(
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"lable": "x"}}]}]})",
            "level.json: /objects/0/components/0/fields/lable: unknown field 'lable' of Recorder"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"other": "B/C"}}]}]})",
            "level.json: /objects/0/components/0/fields/other: no object 'B/C' in the scene"},
        BadScene{
            R"({"objects": [{"name": "A", "components": [{"type": "Recorder", "fields": {"pings": "3"}}]}]})",
            "level.json: /objects/0/components/0/fields/pings: expected a whole number, found a text"},
        BadScene{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                 "level.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        BadScene{R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})",
                 "level.json: /objects/0/children/0/colour: unknown field 'colour'"},
        BadScene{R"({"objects": [{"name": "A", "position": [1, "x", 3]}]})",
                 "level.json: /objects/0/position/1: expected a number, found a text"},
        BadScene{R"({"objects": [{"name": "A", "active": 1}]})",
                 "level.json: /objects/0/active: expected a boolean, found a number"},
        BadScene{R"({"objects": [{"tag": "x"}]})", "level.json: /objects/0: an object needs a \"name\""},
        BadScene{R"({"things": []})", "level.json: /things: unknown field 'things'"}));

TEST(SceneReader, ReportsEveryProblemAndStillBuildsTheRest) {
    auto issues = issuesOf(R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder", "fields": {"other": "Missing", "label": "ok"}}]},
      {"name": "B", "bogus": true},
      {"name": "C", "components": [{"type": "Recorder", "fields": {"other": "#a"}}]},
      {"name": "D", "id": "a"}
    ]})");
    EXPECT_THAT(issues, ::testing::UnorderedElementsAre(HasSubstr("/objects/0/components/0/fields/other"),
                                                        HasSubstr("/objects/1/bogus")));
}

TEST(SceneReader, ReferencesReachForwardAndByIdAndPickComponentsByType) {
    auto world = worldWithScene(R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder", "fields": {"other": "#later", "label": "a"}}]},
      {"name": "B", "id": "later", "children": [{"name": "C"}, {"name": "C"}]},
      {"name": "E", "components": [{"type": "Recorder", "fields": {"other": "B/C[1]", "label": "e"}}]}
    ]})");
    EXPECT_EQ(world->log().engineCount(), 0u);
    EXPECT_EQ(world->findPath("A")->getComponent<Recorder>()->other.get(), world->findPath("B"));
    EXPECT_EQ(world->findPath("E")->getComponent<Recorder>()->other.get(),
              world->findPath("B")->children()[1].get());
}

// Counts the engine's "complete" notice each component gets once its fields are read.
class AttachProbe : public Behaviour {
  public:
    int attachedCalls = 0;
    int value = 0;
    static void describe(TypeBuilder<AttachProbe>& t) { t.field("value", &AttachProbe::value); }

  protected:
    void attached() override { ++attachedCalls; }
};

TEST(SceneReader, EveryComponentIsToldItIsCompleteWithOrWithoutFields) {
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<AttachProbe>("AttachProbe"); }));
    auto world = worldWithScene(R"({"objects": [
      {"name": "Bare", "components": [{"type": "AttachProbe"}]},
      {"name": "Empty", "components": [{"type": "AttachProbe", "fields": {}}]},
      {"name": "Filled", "components": [{"type": "AttachProbe", "fields": {"value": 3}}]}
    ]})",
                                std::move(options));
    for (const char* name : {"Bare", "Empty", "Filled"})
        EXPECT_EQ(world->findPath(name)->getComponent<AttachProbe>()->attachedCalls, 1) << name;
}

class CheckFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("croc_check_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

TEST_F(CheckFiles, MalformedJsonNamesTheFileLineAndColumn) {
    write("build.json", R"({"scenes": [{"file": "a.json"}, {"file": "b.json", "names": ["b"]}]})");
    write("a.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    write("b.json",
          R"({"objects": [{"name": "B", "components": [{"type": "Recorder", "fields": {"x": 1}}]}]})");
    SceneLibrary lib = SceneLibrary::open(dir_);
    CheckReport report = checkScenes(lib, [] { return std::make_unique<World>(testOptions()); });
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_THAT(report.problems[0], HasSubstr((dir_ / "a.json").string() + ": malformed JSON"));
    EXPECT_THAT(report.problems[0], HasSubstr("line 2, column 16"));
    EXPECT_EQ(report.problems[1], (dir_ / "b.json").string() +
                                      ": /objects/0/components/0/fields/x: unknown field 'x' of Recorder");
}

TEST_F(CheckFiles, ABadBuildFileIsNamedWithItsPath) {
    write("build.json", R"({"scenes": [{"file": 3}]})");
    try {
        SceneLibrary::open(dir_);
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir_ / "build.json").string() + ": /scenes/0/file: expected a file name");
    }
}

}  // namespace
}  // namespace croc::test
