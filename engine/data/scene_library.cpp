/*
 * Reads a build's scene list, finds scenes by name or index, and parses their JSON on demand. A
 * scene's position in `entries_` is its build index, so lookups return positions and entries are
 * only ever appended. Opening a build checks the list and throws on the first error, while parsing
 * a scene returns false and hands the error back as text. Preparing a scene parses it into an
 * object that owns the JSON, which can later be built in a World without going back to the file.
 */
#include "engine/data/scene_library.hpp"

#include <fmt/format.h>

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/errors.hpp"
#include "engine/data/scene_reader.hpp"

namespace croc {

namespace {

// Fails only if the file can't be opened. An empty file gives an empty text and true, and then
// shows up as malformed JSON in the parser. Binary mode keeps the bytes as they are on disk.
bool readFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace

bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string& error) {
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // A syntax error, or a number beyond a double's range ("1e400"). The library's text
        // already says "parse error at line L, column C: ..."; drop its id prefix.
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        error = fmt::format("{}: malformed JSON: {}", label, what);
        return false;
    }
}

SceneLibrary SceneLibrary::open(const std::filesystem::path& dir) {
    SceneLibrary lib;
    lib.dir_ = dir;
    const auto buildFile = dir / "build.json";
    std::string text, error;
    if (!readFile(buildFile, text)) throw DataError(buildFile.string() + ": cannot be read");
    nlohmann::json build;
    if (!parseJsonText(text, buildFile.string(), build, error)) throw DataError(error);
    // Throws, so the code after a failed check can rely on the shape it asked for. The path goes
    // both into the message and into the DataError itself.
    auto fail = [&](const std::string& path, const std::string& what) {
        throw DataError(fmt::format("{}: {}: {}", buildFile.string(), path, what), path);
    };
    // The order of the tests matters: `contains` guards the `[]` that follows, which on a
    // non-const object would insert a null for a missing key. An empty list passes and gives a
    // library without scenes.
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
        fail("/scenes", "expected a list of scenes");
    for (std::size_t i = 0; i < build["scenes"].size(); ++i) {
        const auto& s = build["scenes"][i];
        std::string at = fmt::format("/scenes/{}", i);
        if (!s.is_object() || !s.contains("file") || !s["file"].is_string())
            fail(at + "/file", "expected a file name");
        for (const auto& [key, value] : s.items())
            if (key != "file" && key != "names") fail(at + pointerTo(key), "unknown field '" + key + "'");
        SceneEntry entry;
        // File names are relative to the build's directory. The scene file isn't opened here, so
        // one that is missing is first noticed by parse().
        entry.file = dir / s["file"].get<std::string>();
        // Without "names", or with an empty list, the entry answers to its file's stem.
        if (s.contains("names")) {
            if (!s["names"].is_array()) fail(at + "/names", "expected a list of names");
            for (std::size_t n = 0; n < s["names"].size(); ++n) {
                if (!s["names"][n].is_string()) fail(fmt::format("{}/names/{}", at, n), "expected a text");
                entry.names.push_back(s["names"][n].get<std::string>());
            }
        }
        lib.entries_.push_back(std::move(entry));
    }
    return lib;
}

int SceneLibrary::add(std::vector<std::string> names, std::string json) {
    // The empty path marks the scene as held in memory, and parse() then takes the text from the
    // entry.
    entries_.push_back({{}, std::move(names), std::move(json)});
    return count() - 1;
}

int SceneLibrary::addFile(const std::filesystem::path& file) {
    entries_.push_back({file, {file.stem().string()}, {}});
    return count() - 1;
}

// Scans in build order, so of two scenes sharing a name the one with the lower index wins. The
// stem counts only for an entry without names: "splash.json" listed with the name "Splash" isn't
// found as "splash".
std::optional<int> SceneLibrary::indexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        const SceneEntry& e = entries_[static_cast<std::size_t>(i)];
        for (const auto& n : e.names)
            if (n == name) return i;
        if (e.names.empty() && e.file.stem() == name) return i;
    }
    return std::nullopt;
}

std::optional<int> SceneLibrary::resolve(std::string_view nameOrIndex) const {
    int index = 0;
    auto [p, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // A text that is a number to its last character is taken as an index and isn't tried as a
    // name: with two scenes, "1" gives 1, while "2" and "-1" give nothing. "2b" stops before its
    // end and a number too big for an int sets `ec`, so both are looked up as names.
    if (ec == std::errc() && p == nameOrIndex.data() + nameOrIndex.size()) {
        if (index >= 0 && index < count()) return index;
        return std::nullopt;
    }
    return indexOf(nameOrIndex);
}

// A bad index throws std::out_of_range from entry(), here as in fileLabel() and parse().
std::string SceneLibrary::name(int index) const {
    const SceneEntry& e = entry(index);
    return e.names.empty() ? e.file.stem().string() : e.names.front();
}

std::string SceneLibrary::fileLabel(int index) const {
    const SceneEntry& e = entry(index);
    return e.file.empty() ? "<memory:" + name(index) + ">" : e.file.string();
}

bool SceneLibrary::parse(int index, nlohmann::json& out, std::string& error) const {
    const SceneEntry& e = entry(index);
    std::string text = e.text;
    // For a file entry the text is replaced by the file's content, read anew on each call.
    if (!e.file.empty() && !readFile(e.file, text)) {
        error = e.file.string() + ": cannot be read";
        return false;
    }
    return parseJsonText(text, fileLabel(index), out, error);
}

namespace {
// Holds the parsed scene between preparing and building. The reader keeps pointers into `scene_`
// while it works, and building leaves the JSON unchanged.
class PreparedJsonScene : public PreparedScene {
  public:
    PreparedJsonScene(nlohmann::json scene, std::string file)
        : scene_(std::move(scene)), file_(std::move(file)) {}
    SceneBuild build(SceneBuilder& builder) const override {
        BuiltScene built = buildScene(builder, scene_, file_);
        // Roots and assets are moved out first; the loop below needs just the issues, which are
        // turned into plain text.
        SceneBuild out{std::move(built.roots), {}, std::move(built.assets)};
        for (const auto& issue : built.issues)
            out.issues.push_back(issue.text());
        return out;
    }

  private:
    nlohmann::json scene_;
    std::string file_;
};
}  // namespace

std::unique_ptr<PreparedScene> SceneLibrary::prepare(int index, std::string& error) const {
    nlohmann::json scene;
    if (!parse(index, scene, error)) return nullptr;
    return std::make_unique<PreparedJsonScene>(std::move(scene), fileLabel(index));
}

}  // namespace croc
