#pragma once
// The scenes of a build: `build.json` lists them in build order with the
// names each answers to. Tests may add scenes held in memory.
//
//     { "scenes": [ { "file": "splash.json", "names": ["Splash"] }, ... ] }

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_source.hpp"

namespace croc {

struct SceneEntry {
    std::filesystem::path file;  // empty for a scene held in memory
    std::vector<std::string> names;
    std::string text;  // the scene held in memory
};

class SceneLibrary : public SceneSource {
  public:
    // Reads DIR/build.json. Throws DataError naming the file and the JSON path.
    static SceneLibrary open(const std::filesystem::path& dir);

    // Adds a scene held in memory (tests); returns its build index.
    int add(std::vector<std::string> names, std::string json);
    // Adds a scene file outside any build (`croc check FILE`); it answers to its file's stem.
    int addFile(const std::filesystem::path& file);

    int count() const override { return static_cast<int>(entries_.size()); }
    const SceneEntry& entry(int index) const { return entries_.at(static_cast<std::size_t>(index)); }
    std::optional<int> indexOf(std::string_view name) const override;
    // A name or a build index in text form.
    std::optional<int> resolve(std::string_view nameOrIndex) const override;
    std::string name(int index) const override;  // the first name, or the file's stem
    std::string fileLabel(int index) const;      // for messages: the file's path, or "<memory:NAME>"

    // Parses the scene; on failure returns false with the error (file, line and column) in `error`.
    bool parse(int index, nlohmann::json& out, std::string& error) const;
    // Parses the scene for the World to build it with the scene reader.
    std::unique_ptr<PreparedScene> prepare(int index, std::string& error) const override;

  private:
    std::filesystem::path dir_;
    std::vector<SceneEntry> entries_;
};

// Parses JSON text; on failure `error` says "LABEL: malformed JSON: ... line L, column C ...".
bool parseJsonText(const std::string& text, const std::string& label, nlohmann::json& out,
                   std::string& error);

}  // namespace croc
