/*
 * Runs a build's scenes one by one through parsing and building, and gathers what goes wrong in a
 * single CheckReport. A scene that parses is built in a World of its own. Its object trees are
 * then walked to run the expectations of the component types found there, and those types also
 * tell which scene names to look up in the library. A failure is added to the report as text and
 * the run goes on.
 */
#include "engine/data/scene_check.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/data/scene_library.hpp"
#include "engine/data/scene_reader.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"

namespace croc {

namespace {

// Besides adding problems, this fills `used` with the types met, which checkScenes needs
// afterwards for its scene name lookup.
void checkExpectations(SceneObject& root, const std::string& file, std::set<const TypeInfo*>& used,
                       std::vector<std::string>& problems) {
    walkSubtree(root, [&](const SceneObject& o) {
        for (const auto& c : o.components()) {
            used.insert(&c->type());
            for (const auto& e : c->type().expectations) {
                if (auto problem = e.check(*c))
                    problems.push_back(
                        fmt::format("{}: {} on '{}': {}", file, c->type().name, o.path(), *problem));
            }
        }
    });
}

}  // namespace

CheckReport checkScenes(const SceneLibrary& library,
                        const std::function<std::unique_ptr<World>()>& makeWorld) {
    CheckReport report;
    // Lives across the whole run, so a missing name is reported once, under the first scene and
    // type found to load it.
    std::set<std::string> missingScenes;
    for (int i = 0; i < library.count(); ++i) {
        ++report.scenes;
        const std::string file = library.fileLabel(i);
        nlohmann::json scene;
        std::string error;
        // The scene was counted above, so a file that fails to parse still shows in `scenes`.
        if (!library.parse(i, scene, error)) {
            report.problems.push_back(error);
            continue;
        }
        std::unique_ptr<World> world = makeWorld();
        SceneBuilder builder = world->sceneBuilder();
        BuiltScene built = buildScene(builder, scene, file);
        for (const auto& issue : built.issues)
            report.problems.push_back(issue.text());
        std::set<const TypeInfo*> used;
        for (SceneObject* root : built.roots)
            checkExpectations(*root, file, used, report.problems);
        // indexOf gives an optional, so a scene at index 0 counts as found. A name enters
        // missingScenes only after that lookup fails.
        for (const TypeInfo* t : used)
            for (const auto& name : t->scenesLoaded)
                if (!library.indexOf(name) && missingScenes.insert(name).second)
                    report.problems.push_back(fmt::format(
                        "{}: {} loads the scene \"{}\", which the build does not have", file, t->name, name));
    }
    return report;
}

}  // namespace croc
