/*
 * Reads either the whole build or the named scene files into one library, has checkScenes examine
 * it, and prints the problems and a count on stdout. The exit code is 0 only when the report is
 * ok; a build that cannot be opened gives 1.
 */
#include <iostream>

#include "apps/croc/commands.hpp"
#include "apps/croc/game_world.hpp"
#include "engine/core/errors.hpp"
#include "engine/data/scene_check.hpp"
#include "engine/data/scene_library.hpp"

namespace croc::app {

int checkCommand(const CheckOptions& o) {
    SceneLibrary library;
    if (o.files.empty()) {
        try {
            library = SceneLibrary::open(o.scenes);
        } catch (const DataError& e) {
            std::cout << e.what() << "\n";
            return 1;
        }
    } else {
        for (const auto& f : o.files)
            library.addFile(f);
    }
    // checkScenes gets a factory, not a World, so it can make a game world whenever it needs one.
    CheckReport report = checkScenes(library, [] { return makeGameWorld({}); });
    for (const auto& p : report.problems)
        std::cout << p << "\n";
    std::cout << "checked " << report.scenes << " scene" << (report.scenes == 1 ? "" : "s") << ": "
              << report.problems.size() << " problem" << (report.problems.size() == 1 ? "" : "s") << "\n";
    return report.ok() ? 0 : 1;
}

}  // namespace croc::app
