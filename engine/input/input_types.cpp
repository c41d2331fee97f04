/*
 * Gives scripts their commands for feeding input and their check for reading it back. The registry
 * takes addInputScriptCommands, which adds the entries to a ScriptRunner; each entry checks its
 * arguments, finds the Input system of the runner's world, then feeds it or compares with it. Fed
 * input shows from the next frame's start, so a script must let a frame begin before it expects
 * new axes.
 */
#include "engine/input/input_types.hpp"

#include <fmt/format.h>

#include <cmath>

#include "engine/input/input.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

Input& inputOf(ScriptRunner& r) {
    return ScriptRunner::need(r.world().system<Input>(), "input");
}

}  // namespace

void addInputScriptCommands(ScriptRunner& runner) {
    runner.section("input (engine/input)");
    runner.addCommand("axes X Y",
                      "set the movement axes (each -1..1) from the next frame on, as a joystick would",
                      [](ScriptRunner& r, const Args& a) {
                          r.require(a, 2);
                          // Input clamps each axis, so `axes 2 0` reads back as 1 0.
                          inputOf(r).setAxes(ScriptRunner::point(a, 0));
                      });
    runner.addCommand("key NAME", "press a key for one frame, by its name (\"F5\", \"Escape\")",
                      [](ScriptRunner& r, const Args& a) {
                          r.require(a, 1);
                          inputOf(r).pressKey(a[0]);
                      });
    runner.addExpectation("expect axes X Y [TOL]",
                          "the movement axes the game reads this frame, within TOL (0.0001)",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              const Vec2 want = ScriptRunner::point(a, 0);
                              // The tolerance is the optional third argument, so only two are
                              // required above.
                              const double tol = ScriptRunner::tolerance(a, 2);
                              const Vec2 got = inputOf(r).axes();
                              // Each axis is compared on its own: within 0.0001, 0.50005 passes
                              // for 0.5 and 0.501 does not.
                              if (std::abs(got.x - want.x) <= tol && std::abs(got.y - want.y) <= tol)
                                  return std::nullopt;
                              return fmt::format("{} {}", got.x, got.y);
                          });
}

void registerInputTypes(TypeRegistry& registry) {
    registry.addScriptCommands(&addInputScriptCommands);
}

}  // namespace croc
