#pragma once
// `croc check`: reads every scene of a build the way a load would, without
// running any behaviour, and reports every problem it finds: errors of the
// files themselves, each type's stated expectations over its instances, and
// scene names the code loads that the build does not have.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace croc {

class SceneLibrary;
class World;

struct CheckReport {
    int scenes = 0;
    std::vector<std::string> problems;
    bool ok() const { return problems.empty(); }
};

// `makeWorld` gives a fresh World with every type registered, for each scene.
CheckReport checkScenes(const SceneLibrary& library,
                        const std::function<std::unique_ptr<World>()>& makeWorld);

}  // namespace croc
