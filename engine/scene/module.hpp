#pragma once
// A module brings types and systems into a World: the engine's own (render,
// physics, ui, ...), the platform's stand-ins and the game's behaviours all come
// the same way, through WorldOptions::modules. A World registers every
// module's types first, in list order, then installs every module's systems in
// the same order, so a module may use what an earlier one registered.

#include <functional>
#include <string>
#include <utility>

namespace croc {

class TypeRegistry;
class World;

struct Module {
    std::string name;
    std::function<void(TypeRegistry&)> registerTypes;  // may be empty
    std::function<void(World&)> install;               // may be empty
};

// A module of types only, or of systems only (tests, tools).
inline Module typesModule(std::function<void(TypeRegistry&)> add, std::string name = "types") {
    return {std::move(name), std::move(add), {}};
}
inline Module systemsModule(std::function<void(World&)> install, std::string name = "systems") {
    return {std::move(name), {}, std::move(install)};
}

}  // namespace croc
