#include "engine/input/input_types.hpp"

#include <fmt/format.h>

#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;


Input& inputOf(ScriptRunner& r) {
    if (Input* in = r.world().system<Input>()) return *in;
    throw ScriptError("this world has no input");
}

Vec2 point(const Args& a, std::size_t at) {
    return {static_cast<float>(ScriptRunner::number(a[at])),
            static_cast<float>(ScriptRunner::number(a[at + 1]))};
}

}  // namespace

void addInputScriptCommands(ScriptRunner& runner) {
    runner.addCommand("touch", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 3, "touch begin|move|end X Y");
        Input& in = inputOf(r);
        Vec2 p = point(a, 1);
        if (a[0] == "begin") {
            in.touchBegin(0, p);
        } else if (a[0] == "move") {
            in.touchMove(0, p);
        } else if (a[0] == "end") {
            in.touchEnd(0, p);
        } else {
            throw ScriptError(fmt::format("'{}' is not begin, move or end", a[0]));
        }
    });
    runner.addCommand("axes", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 2, "axes X Y");
        inputOf(r).setAxes(point(a, 0));
    });
    runner.addCommand("key", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 1, "key NAME");
        inputOf(r).pressKey(a[0]);
    });
}

void registerInputTypes(TypeRegistry& registry) {
    registry.addScriptCommands(&addInputScriptCommands);
}

}  // namespace croc
