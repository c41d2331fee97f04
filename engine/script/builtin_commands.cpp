// The script commands and expectations that need only the engine core.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/indexed_name.hpp"
#include "engine/data/scene_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/builtin_commands.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

// TYPE.FIELD (class-wide) or TARGET.FIELD[i] (a behaviour's), written as JSON.
nlohmann::json readField(ScriptRunner& r, std::string_view ref) {
    // The split is at the last dot, so an owner may contain dots itself: "a.b.hp[2]" gives the
    // owner "a.b" and the field text "hp[2]".
    auto dot = ref.rfind('.');
    if (dot == std::string_view::npos) throw ScriptError(fmt::format("'{}' is not TARGET.FIELD", ref));
    std::string owner(ref.substr(0, dot));
    auto field = parseIndexedName(ref.substr(dot + 1));
    if (!field) throw ScriptError(fmt::format("'{}' is not FIELD or FIELD[INDEX]", ref.substr(dot + 1)));
    std::string fieldName(field->name);
    nlohmann::json j;
    // A registered type that has a class-wide field of this name wins over a behaviour target with
    // the same text. Such a field needs no instance, hence the null passed to address(). If either
    // look-up fails, the owner is resolved as a target instead, so a type name without that class
    // field still gets its chance there.
    const TypeInfo* type = r.world().registry().find(owner);
    if (const FieldInfo* cf = type != nullptr ? type->classField(fieldName) : nullptr) {
        cf->write(cf->address(nullptr), j);
    } else {
        Behaviour& b = r.target(owner);
        const FieldInfo* f = b.type().field(fieldName);
        if (f == nullptr) throw ScriptError(fmt::format("{} has no field '{}'", b.type().name, fieldName));
        f->write(f->address(&b), j);
    }
    // The whole field is written to JSON first and the element picked afterwards, so indexing
    // works the same for class-wide and behaviour fields. The full ref goes along for the error
    // text.
    return listElement(j, field->index, ref);
}

// Keys appear only when something is put under them: an object without components has no
// "components" key, and a component whose type lists no fields has no "fields" key.
nlohmann::json dumpObject(SceneObject& o) {
    nlohmann::json out;
    out["name"] = o.name();
    out["path"] = o.path();
    out["tag"] = o.tag();
    out["active"] = o.activeSelf();
    out["activeInHierarchy"] = o.activeInHierarchy();
    Vec3 p = o.transform().position(), e = o.transform().eulerAngles();
    out["position"] = {p.x, p.y, p.z};
    out["rotation"] = {e.x, e.y, e.z};
    for (const auto& c : o.components()) {
        nlohmann::json comp;
        comp["type"] = c->type().name;
        comp["enabled"] = c->enabled();
        for (const auto& f : c->type().fields)
            f.write(f.address(c.get()), comp["fields"][f.name]);
        out["components"].push_back(std::move(comp));
    }
    return out;
}

// A missing argument gives an empty OpArg. Text becomes a number only if all of it parses as an
// int: "12" and "-3" are numbers, while "12a", "+5", "" and "99999999999" (too large for a 32-bit
// int) stay text.
OpArg argument(const Args& args, std::size_t at) {
    if (args.size() <= at) return {};
    const std::string& a = args[at];
    int v = 0;
    auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
    if (ec == std::errc() && p == a.data() + a.size()) return v;
    return a;
}

}  // namespace

// Strings come out without JSON quotes, so they can be compared directly with a script's words.
// compareValue also uses this to turn a wanted list element back into the text form it takes as
// input.
std::string showValue(const nlohmann::json& j) {
    return j.is_string() ? j.get<std::string>() : j.dump();
}

// Returns nothing on a match, otherwise the actual value as text for the failure message. The type
// of the actual value decides how the expected text is read, so "1" is a number against a number
// but plain text against a string.
Found compareValue(const nlohmann::json& actual, const std::string& expected, double tol) {
    if (actual.is_number()) {
        double v = ScriptRunner::number(expected);
        if (std::fabs(actual.get<double>() - v) <= tol) return std::nullopt;
        return showValue(actual);
    }
    if (actual.is_boolean())
        return actual.get<bool>() == ScriptRunner::boolean(expected) ? Found{} : showValue(actual);
    // Both spellings are needed: a null inside a wanted list reaches this line as "null", because
    // showValue dumps it that way.
    if (actual.is_null()) return expected == "none" || expected == "null" ? Found{} : Found{"none"};
    if (actual.is_string()) return actual.get<std::string>() == expected ? Found{} : showValue(actual);
    // Lists and vectors: a JSON text, or numbers separated by commas.
    nlohmann::json want = nlohmann::json::parse(
        !expected.empty() && expected.front() == '[' ? expected : "[" + expected + "]", nullptr, false);
    // Parsing runs with exceptions off, so bad text arrives here as a discarded value and becomes
    // a ScriptError. "1,2,3" was wrapped to "[1,2,3]" before parsing; an empty text becomes "[]"
    // and matches an empty list.
    if (want.is_discarded()) throw ScriptError(fmt::format("'{}' is not a value to compare with", expected));
    if (!actual.is_array() || actual.size() != want.size()) return showValue(actual);
    for (std::size_t i = 0; i < want.size(); ++i) {
        // A returned value means this element differs. The tolerance applies to each number
        // separately: [1, 2] matches "1,2.00005" at 0.0001. On a mismatch the whole list is shown,
        // not just the element. Nested lists work because their dumped text starts with '[' again.
        if (compareValue(actual[i], showValue(want[i]), tol)) return showValue(actual);
    }
    return std::nullopt;
}

// A negative index means no element was asked for and returns the value whole, whatever its type.
nlohmann::json listElement(const nlohmann::json& value, int index, std::string_view ref) {
    if (index < 0) return value;
    if (!value.is_array()) throw ScriptError(fmt::format("{} is not a list", ref));
    const auto at = static_cast<std::size_t>(index);
    // Running off the end is a value, not an error: index 3 of a three-element list yields this
    // text, which an expectation then reports as what it found.
    if (at >= value.size()) return nlohmann::json("past the end");
    return value[at];
}

// Handlers capture nothing and work on the runner passed to them. A command reports trouble by
// throwing; an expectation returns nothing when it holds and the found value as text when it does
// not.
void ScriptRunner::addBuiltins() {
    section("built-in");
    addCommand("frames N", "run N frames of the frame time (in the window each is drawn)",
               [](ScriptRunner& r, const Args& a) {
                   r.require(a, 1);
                   r.world().frames(integer(a[0], 0, maxFrames));
               });
    addCommand("wait SECONDS",
               "run frames until SECONDS of unscaled time have passed (in the window each is drawn)",
               [](ScriptRunner& r, const Args& a) {
                   r.require(a, 1);
                   r.world().frames(framesFor(a[0], r.world().clock().frameTime()));
               });
    addCommand(
        "press TARGET OP [ARG]",
        "call a behaviour's named operation directly (no interface involved); ARG a whole number or a text",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 2);
            r.call(a[0], a[1], argument(a, 2));
        });
    addCommand("place OBJ X Y Z | place OBJ OBJ2", "move an object to a position, or to another object's",
               [](ScriptRunner& r, const Args& a) {
                   r.require(a, 2);
                   SceneObject& o = r.object(a[0]);
                   // Four or more arguments mean coordinates; with fewer, the second one is taken
                   // as an object's name.
                   if (a.size() >= 4) {
                       o.transform().setPosition(Vec3(real(a[1]), real(a[2]), real(a[3])));
                   } else {
                       o.transform().setPosition(r.object(a[1]).transform().position());
                   }
               });
    addCommand("set KEY VALUE", "write a whole number to the settings store",
               [](ScriptRunner& r, const Args& a) {
                   r.require(a, 2);
                   r.world().settings().set(a[0], integer(a[1]));
               });
    addCommand("load NAME|INDEX", "load a scene of the build, by name or build index",
               [](ScriptRunner& r, const Args& a) {
                   r.require(a, 1);
                   const SceneSource* scenes = r.world().scenes();
                   auto index = scenes != nullptr ? scenes->resolve(a[0]) : std::nullopt;
                   // Resolving here makes an unknown scene fail at this command. The load itself
                   // is only requested, so "expect scene" still sees the old scene until a frame
                   // has ended.
                   if (!index) throw ScriptError(fmt::format("no scene '{}' in the build", a[0]));
                   r.world().loadScene(*index);
               });
    addCommand("dump OBJ", "print an object, its components and their fields as JSON",
               [](ScriptRunner& r, const Args& a) {
                   r.require(a, 1);
                   r.print(dumpObject(r.object(a[0])).dump(2));
               });

    addExpectation("expect key KEY VALUE", "the settings store holds VALUE under KEY (0 when never written)",
                   [](ScriptRunner& r, const Args& a) -> Found {
                       r.require(a, 2);
                       auto v = r.world().settings().get(a[0]);
                       return v == integer(a[1]) ? Found{} : std::to_string(v);
                   });
    addExpectation("expect active OBJ true|false", "the object is active in the hierarchy, or not",
                   [](ScriptRunner& r, const Args& a) -> Found {
                       r.require(a, 2);
                       bool v = r.object(a[0]).activeInHierarchy();
                       return v == boolean(a[1]) ? Found{} : (v ? "true" : "false");
                   });
    addExpectation("expect field TARGET.FIELD VALUE [TOL]",
                   "a behaviour's field (or TYPE.FIELD, a class-wide one; FIELD[i], a list's element) "
                   "reads VALUE; numbers within TOL (0.0001)",
                   [](ScriptRunner& r, const Args& a) -> Found {
                       r.require(a, 2);
                       return compareValue(readField(r, a[0]), a[1], tolerance(a, 2));
                   });
    addExpectation(
        "expect log TEXT",
        fmt::format("one of the log's kept lines (the latest {}) is exactly TEXT", Log::defaultCapacity),
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 1);
            const Log& log = r.world().log();
            if (log.contains(a[0])) return std::nullopt;
            // This check must come before back(), which is undefined on an empty container.
            if (log.entries().empty()) return std::string("an empty log");
            std::string found = "no such line; the last is: " + log.entries().back().text;
            // The count of dropped lines tells the reader that the wanted text may have been
            // logged and since let go.
            if (log.dropped() > 0) found += fmt::format(" ({} older lines were let go)", log.dropped());
            return found;
        });
    addExpectation(
        "expect engine N",
        fmt::format(
            "N of the log's kept lines (the latest {}) are engine lines: faults, file problems, notices; "
            "repeats counted",
            Log::defaultCapacity),
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 1);
            const Log& log = r.world().log();
            const std::size_t n = log.engineCount();
            // The lower bound of 0 matters for the cast: -1 as a size_t would become a huge count.
            if (n == static_cast<std::size_t>(integer(a[0], 0, std::numeric_limits<int>::max())))
                return std::nullopt;
            std::string found = std::to_string(n);
            // Walking from the newest entry backwards finds the latest engine line to quote. When
            // none is kept, the bare count is returned.
            for (auto it = log.entries().rbegin(); it != log.entries().rend(); ++it)
                if (it->kind == LogKind::Engine) return found + "; the last is: " + it->text;
            return found;
        });
    addExpectation("expect scene NAME", "the scene loaded now is NAME (or its build index)",
                   [](ScriptRunner& r, const Args& a) -> Found {
                       r.require(a, 1);
                       const SceneSource* scenes = r.world().scenes();
                       int current = r.world().sceneBuildIndex();
                       auto wanted = scenes != nullptr ? scenes->resolve(a[0]) : std::nullopt;
                       // The wanted scene must resolve first. Before any load the current index is
                       // -1, and an unknown name resolves to nothing, so the two cannot be
                       // mistaken for a match.
                       if (wanted && *wanted == current) return std::nullopt;
                       return current < 0 ? "no scene" : r.world().sceneName();
                   });
    addExpectation("expect timescale N [TOL]",
                   "the clock's time scale is N (tiny scales compared relatively)",
                   [](ScriptRunner& r, const Args& a) -> Found {
                       r.require(a, 1);
                       double v = r.world().clock().timeScale();
                       double want = number(a[0]);
                       // Frozen scales are tiny: compare them relative to their size.
                       double tol = tolerance(a, 1, std::max(1e-12, std::fabs(want) * 1e-4));
                       // With no TOL given, a wanted scale of 1 allows 0.0001 and one of 0.000001
                       // allows 1e-10, so a tiny scale is not confused with zero. For a wanted 0
                       // the relative part vanishes and the floor of 1e-12 applies.
                       return std::fabs(v - want) <= tol ? Found{} : fmt::format("{}", v);
                   });
    // Further commands are registered on this same runner, after the ones above.
    addObjectCommands(*this);
}

}  // namespace croc
