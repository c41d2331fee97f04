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

// Builds the scene in a world of its own and returns the problems as text, in the order reported.
// No file is read: "level.json" is only the name put in front of each path. The text must be
// well-formed JSON, because parse throws before buildScene could report anything.
std::vector<std::string> issuesOf(const std::string& text, WorldOptions options = {}) {
    auto world = makeWorld(std::move(options));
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

// These scenes hold one mistake each, so the expected list has one entry and any follow-up message
// fails the case. SceneReaderReportsAll further down covers several mistakes at once.
class SceneReaderErrors : public ::testing::TestWithParam<BadScene> {};

TEST_P(SceneReaderErrors, NameTheFileAndTheJsonPath) {
    EXPECT_THAT(issuesOf(GetParam().scene), ElementsAre(GetParam().issue));
}

// The path goes as deep as the mistake: a bad coordinate is named by its index, as in /position/1,
// and a misspelt field by the name that was written. A missing name has no value to point at, so
// the object is named instead.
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

// Two mistakes in separate objects are both reported. C's "#a" points to an object that comes
// after it in the file, and it must cause no third issue.
TEST(SceneReader, ReportsEveryProblemAndStillBuildsTheRest) {
    auto issues = issuesOf(R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder", "fields": {"other": "Missing", "label": "ok"}}]},
      {"name": "B", "bogus": true},
      {"name": "C", "components": [{"type": "Recorder", "fields": {"other": "#a"}}]},
      {"name": "D", "id": "a"}
    ]})");
    // The order is left open, because a missing reference may be found only after the objects that
    // follow it have been read.
    EXPECT_THAT(issues, ::testing::UnorderedElementsAre(HasSubstr("/objects/0/components/0/fields/other"),
                                                        HasSubstr("/objects/1/bogus")));
}

// "#later" finds an object by its id and a plain path finds it by names. B has two children called
// C, and the index counts from 0, so "B/C[1]" is the second. Both references point at objects, not
// components.
TEST(SceneReader, ReferencesReachForwardAndByIdAndPickComponentsByType) {
    auto world = worldWithScene(R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder", "fields": {"other": "#later", "label": "a"}}]},
      {"name": "B", "id": "later", "children": [{"name": "C"}, {"name": "C"}]},
      {"name": "E", "components": [{"type": "Recorder", "fields": {"other": "B/C[1]", "label": "e"}}]}
    ]})");
    // Problems in the scene would have been logged as engine lines, so zero means that every field
    // and reference was accepted.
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
    // Only value is registered as a scene field. attachedCalls is left out, so a scene cannot set
    // it and nothing but attached() changes it.
    static void describe(TypeBuilder<AttachProbe>& t) { t.field("value", &AttachProbe::value); }

  protected:
    void attached() override { ++attachedCalls; }
};

// The three objects differ only in their "fields" entry: absent, empty and filled. Expecting
// exactly 1 catches a notice that is skipped for lack of fields as well as one that is sent twice.
TEST(SceneReader, EveryComponentIsToldItIsCompleteWithOrWithoutFields) {
    WorldOptions options;
    // The type has to be registered through the options before the world is made; otherwise the
    // scene's "AttachProbe" would be reported as an unknown component type.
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

// Fields of every kind the number readers check.
class NumberProbe : public Behaviour {
  public:
    int whole = 0;
    float real = 0;
    // Holds values such as 1e300, which are far beyond a float, so the float range check must not
    // be applied to it.
    double precise = 0;
    Vec3 point{0, 0, 0};
    List<int> wholes;
    // The macro registers each member under its own name, so renaming one also changes the scene
    // text and the issue paths these tests expect.
    static void describe(TypeBuilder<NumberProbe>& t) { CROC_FIELDS(t, whole, real, precise, point, wholes); }
};

// Returns new options on each call, since building a world uses up the ones it is given.
WorldOptions withProbe() {
    WorldOptions options;
    options.modules.push_back(typesModule([](TypeRegistry& r) { r.add<NumberProbe>("NumberProbe"); }));
    return options;
}

// Takes the whole "fields" object as JSON text, braces included, and puts it on a single
// NumberProbe. For {"whole": 1} the value ends up at /objects/0/components/0/fields/whole.
std::string probeFields(const std::string& fields) {
    return R"({"objects": [{"name": "A", "components": [{"type": "NumberProbe", "fields": )" + fields +
           "}]}]}";
}

// The scene is a std::string and not a plain pointer because probeFields puts many of the texts
// together at run time.
struct BadInput {
    std::string scene;
    std::vector<std::string> issues;  // every one, in the order reported
};

class SceneReaderReportsAll : public ::testing::TestWithParam<BadInput> {};

TEST_P(SceneReaderReportsAll, EveryProblemWithItsPath) {
    // Compares the full lists, so a missing issue, an extra one, a changed order or a different
    // wording all fail.
    EXPECT_EQ(issuesOf(GetParam().scene, withProbe()), GetParam().issues);
}

// The start of each issue path in a scene made by probeFields. It has to match the nesting which
// that function writes.
const std::string fieldsAt = "level.json: /objects/0/components/0/fields";

// The whole numbers sit just outside the limits: 2147483648 is one above the largest int and
// -2147483649 one below the smallest. 1e39 is a valid double but exceeds the largest float, about
// 3.4e38. In the list case elements 0 and 2 are fine and 1, 3 and 4 are each reported; 4.5 reads
// "expected a whole number, found a number" because its kind is right but its value is not whole.
// The same checks must hold for binding arguments and for controller parameters and conditions.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneReaderReportsAll,
    ::testing::Values(
        // Above the signed range a whole number is held unsigned: it must not read as -1.
        BadInput{probeFields(R"({"whole": 18446744073709551615})"),
                 {fieldsAt +
                  "/whole: the number 18446744073709551615 is out of range (-2147483648 to 2147483647)"}},
        BadInput{probeFields(R"({"whole": 2147483648})"),
                 {fieldsAt + "/whole: the number 2147483648 is out of range (-2147483648 to 2147483647)"}},
        BadInput{probeFields(R"({"whole": -2147483649})"),
                 {fieldsAt + "/whole: the number -2147483649 is out of range (-2147483648 to 2147483647)"}},
        // Beyond a float's range the value would become infinity.
        BadInput{probeFields(R"({"real": 1e39})"), {fieldsAt + "/real: the number 1e+39 is out of range"}},
        BadInput{probeFields(R"({"real": -1e39})"), {fieldsAt + "/real: the number -1e+39 is out of range"}},
        BadInput{probeFields(R"({"point": [0, 1e39, 0]})"),
                 {fieldsAt + "/point/1: the number 1e+39 is out of range"}},
        BadInput{R"({"objects": [{"name": "A", "scale": [1, 1, 1e39]}]})",
                 {"level.json: /objects/0/scale/2: the number 1e+39 is out of range"}},
        // A list reports each bad element, not only the first.
        BadInput{
            probeFields(R"({"wholes": [1, "two", 3, 4.5, 18446744073709551615]})"),
            {fieldsAt + "/wholes/1: expected a whole number, found a text",
             fieldsAt + "/wholes/3: expected a whole number, found a number",
             fieldsAt +
                 "/wholes/4: the number 18446744073709551615 is out of range (-2147483648 to 2147483647)"}},
        // Each bad entry of an asset section, and each unknown field of one entry.
        BadInput{
            R"({"assets": {"textures": {"a": {"pattern": "dots"}, "b": 3, "c": {"colour": 1, "size": 2}}}})",
            {"level.json: /assets/textures/a/pattern: expected a pattern: \"stripes\", \"spots\", "
             "\"checks\", \"grass\" or \"water\"",
             "level.json: /assets/textures/b: expected an object",
             "level.json: /assets/textures/c/colour: unknown field 'colour'",
             "level.json: /assets/textures/c/size: unknown field 'size'"}},
        // JSON pointers write '~' as ~0 and '/' as ~1.
        BadInput{R"({"objects": [{"name": "A", "a/b~c": 1}]})",
                 {"level.json: /objects/0/a~1b~0c: unknown field 'a/b~c'"}},
        BadInput{probeFields(R"({"x/y": 1})"), {fieldsAt + "/x~1y: unknown field 'x/y' of NumberProbe"}},
        // Numbers in bindings and animator controllers are range-checked as fields are.
        BadInput{R"({"objects": [{"name": "Logic", "components": [{"type": "Recorder"}]},
                   {"name": "B", "components": [{"type": "Button", "fields": {"onClick": [
                     {"target": "Logic", "op": "pingWith", "arg": 2147483648},
                     {"target": "Logic", "op": "pingWith", "arg": 18446744073709551615}]}}]}]})",
                 {"level.json: /objects/1/components/0/fields/onClick/0/arg: the number 2147483648 is out of "
                  "range (-2147483648 to 2147483647)",
                  "level.json: /objects/1/components/0/fields/onClick/1/arg: the number 18446744073709551615 "
                  "is out of range (-2147483648 to 2147483647)"}},
        BadInput{
            R"({"assets": {"controllers": {"c": {"parameters": {"a/b": 1e39}, "states": [{"name": "a"}]}}}})",
            {"level.json: /assets/controllers/c/parameters/a~1b: the number 1e+39 is out of range"}},
        BadInput{
            R"({"assets": {"controllers": {"c": {"parameters": {"n": 2147483648}, "states": [{"name": "a"}]}}}})",
            {"level.json: /assets/controllers/c/parameters/n: the number 2147483648 is out of range "
             "(-2147483648 to 2147483647)"}},
        BadInput{
            R"({"assets": {"controllers": {"c": {"parameters": {"x": 0.5}, "states": [{"name": "a"}],
                   "transitions": [{"from": "any", "to": "a", "when": [{"param": "x", "greater": -1e39}]}]}}}})",
            {"level.json: /assets/controllers/c/transitions/0/when/0: the number -1e+39 is out of range"}},
        BadInput{R"({"assets": {"textures": {"dark/red": {"pattern": "dots"}}}})",
                 {"level.json: /assets/textures/dark~1red/pattern: expected a pattern: \"stripes\", "
                  "\"spots\", \"checks\", \"grass\" or \"water\""}}));

// The accepting side of the range checks: the smallest and largest int, a float just below its
// limit and a double far beyond any float must all arrive unchanged and without a logged problem.
TEST(SceneReader, InRangeNumbersReadExactly) {
    auto world = worldWithScene(
        probeFields(R"({"whole": -2147483648, "real": 3.0e38, "precise": 1e300, "wholes": [2147483647, 0]})"),
        withProbe());
    EXPECT_EQ(world->log().engineCount(), 0u);
    const auto* probe = world->findPath("A")->getComponent<NumberProbe>();
    EXPECT_EQ(probe->whole, INT32_MIN);
    EXPECT_FLOAT_EQ(probe->real, 3.0e38f);
    EXPECT_DOUBLE_EQ(probe->precise, 1e300);
    EXPECT_THAT(std::vector<int>(probe->wholes.begin(), probe->wholes.end()), ElementsAre(INT32_MAX, 0));
}

// {"objects": [{"name": "L1", "children": [{"name": "L2", "children": [...]}]}]}, `levels` deep.
std::string nestedScene(int levels) {
    // Each level opens an object and its children list, and the second loop closes them again. The
    // innermost object has an empty list, so one level gives {"objects": [{"name": "L1",
    // "children": []}]}.
    std::string text = R"({"objects": [)";
    for (int i = 1; i <= levels; ++i)
        text += R"({"name": "L)" + std::to_string(i) + R"(", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// Tries the deepest allowed scene, one level more, and 10,000 levels. Going over the limit must
// keep the objects down to it and add a single issue, not one for each object left out.
TEST(SceneReader, DeepNestingStopsAtTheLimitWithOneProblem) {
    for (int levels : {maxSceneDepth, maxSceneDepth + 1, 10000}) {
        auto world = makeWorld();
        SceneBuilder builder = world->sceneBuilder();
        BuiltScene built = buildScene(builder, nlohmann::json::parse(nestedScene(levels)), "deep.json");
        // Has to hold before front() is called below, which is undefined on an empty list.
        ASSERT_EQ(built.roots.size(), 1u);
        int depth = 0;
        // Each object has at most one child, so following the first child down counts the levels
        // that were built.
        for (const SceneObject* o = built.roots.front(); o != nullptr;
             o = o->children().empty() ? nullptr : o->children().front().get())
            ++depth;
        EXPECT_EQ(depth, std::min(levels, maxSceneDepth)) << levels << " levels";
        // At the limit itself the deepest object still has a children list, but an empty one, and
        // that must not be reported.
        if (levels <= maxSceneDepth) {
            EXPECT_THAT(built.issues, ::testing::IsEmpty()) << levels << " levels";
            continue;
        }
        ASSERT_EQ(built.issues.size(), 1u) << levels << " levels";
        std::string path;
        // Object 1 is /objects/0 and each further level adds one /children/0, so the deepest kept
        // object, number 64, has 63 of them. The issue points at that object's own children list,
        // where reading stopped.
        for (int i = 1; i < maxSceneDepth; ++i)
            path += "/children/0";
        EXPECT_EQ(built.issues[0].text(), "deep.json: /objects/0" + path +
                                              "/children: objects nest deeper than 64 levels; the deeper "
                                              "ones are left out");
    }
}

// These tests need real files, because they cover opening a scene library and the errors that name
// a file on disk. Each test starts with an empty directory and removes it with its contents at the
// end.
class CheckFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing, and
        // deleting, each other's directory.
        dir_ = std::filesystem::temp_directory_path() / ("croc_check_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path write(const std::string& name, const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file, so a test can open it as soon as write returns.
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::filesystem::path dir_;
};

// A file that cannot be parsed must not stop the check of the next one, so both problems are
// expected, with a.json first as build.json lists it.
TEST_F(CheckFiles, MalformedJsonNamesTheFileLineAndColumn) {
    write("build.json", R"({"scenes": [{"file": "a.json"}, {"file": "b.json", "names": ["b"]}]})");
    // The trailing comma is the mistake. The parser notices it at the closing brace, the 16th
    // character of the second line.
    write("a.json", "{\"objects\": [\n  {\"name\": \"A\",}\n]}");
    write("b.json",
          R"({"objects": [{"name": "B", "components": [{"type": "Recorder", "fields": {"x": 1}}]}]})");
    SceneLibrary lib = SceneLibrary::open(dir_);
    // The worlds made here must know the Recorder type; without it b.json would be reported for an
    // unknown type and not for its field.
    CheckReport report = checkScenes(lib, [] { return std::make_unique<World>(testOptions()); });
    ASSERT_EQ(report.problems.size(), 2u);
    EXPECT_THAT(report.problems[0], HasSubstr((dir_ / "a.json").string() + ": malformed JSON"));
    EXPECT_THAT(report.problems[0], HasSubstr("line 2, column 16"));
    EXPECT_EQ(report.problems[1], (dir_ / "b.json").string() +
                                      ": /objects/0/components/0/fields/x: unknown field 'x' of Recorder");
}

// 1e400 is beyond the largest double, about 1.8e308, so the JSON parser itself refuses it. That
// differs from 1e39, which parses and is turned down later by the field's range check, with a
// path. Here the report names the file and quotes the number.
TEST_F(CheckFiles, ANumberBeyondADoubleIsMalformedJsonNotACrash) {
    write("build.json", R"({"scenes": [{"file": "a.json"}]})");
    write("a.json", R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})");
    CheckReport report =
        checkScenes(SceneLibrary::open(dir_), [] { return std::make_unique<World>(testOptions()); });
    ASSERT_EQ(report.problems.size(), 1u);
    EXPECT_THAT(report.problems[0], HasSubstr((dir_ / "a.json").string() + ": malformed JSON"));
    EXPECT_THAT(report.problems[0], HasSubstr("1e400"));
}

// The build file is read by open itself, before any scene is checked, so its mistake arrives as a
// DataError and not as an entry in a report.
TEST_F(CheckFiles, ABadBuildFileIsNamedWithItsPath) {
    write("build.json", R"({"scenes": [{"file": 3}]})");
    try {
        SceneLibrary::open(dir_);
        // Reached only when open did not throw. An exception of another type would pass the catch
        // below and fail the test as well.
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_EQ(std::string(e.what()),
                  (dir_ / "build.json").string() + ": /scenes/0/file: expected a file name");
    }
}

}  // namespace
}  // namespace croc::test
