// The script commands and expectations that need only the engine core.
#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/data/scene_library.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;


double tolerance(const Args& args, std::size_t at) {
    return args.size() > at ? ScriptRunner::number(args[at]) : 1e-4;
}

std::string show(const nlohmann::json& j) { return j.is_string() ? j.get<std::string>() : j.dump(); }

// Compares a field's written value with the text a script expects.
Found compare(const nlohmann::json& actual, const std::string& expected, double tol) {
    if (actual.is_number()) {
        double v = ScriptRunner::number(expected);
        if (std::fabs(actual.get<double>() - v) <= tol) return std::nullopt;
        return show(actual);
    }
    if (actual.is_boolean()) return actual.get<bool>() == ScriptRunner::boolean(expected) ? Found{} : show(actual);
    if (actual.is_null()) return expected == "none" || expected == "null" ? Found{} : Found{"none"};
    if (actual.is_string()) return actual.get<std::string>() == expected ? Found{} : show(actual);
    // Lists and vectors: a JSON text, or numbers separated by commas.
    nlohmann::json want = nlohmann::json::parse(expected.front() == '[' ? expected : "[" + expected + "]", nullptr,
                                                false);
    if (want.is_discarded()) throw ScriptError(fmt::format("'{}' is not a value to compare with", expected));
    if (!actual.is_array() || actual.size() != want.size()) return show(actual);
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (compare(actual[i], show(want[i]), tol)) return show(actual);
    }
    return std::nullopt;
}

// TYPE.FIELD (class-wide) or TARGET.FIELD[i] (a behaviour's), written as JSON.
nlohmann::json readField(ScriptRunner& r, std::string_view ref) {
    auto dot = ref.rfind('.');
    if (dot == std::string_view::npos) throw ScriptError(fmt::format("'{}' is not TARGET.FIELD", ref));
    std::string owner(ref.substr(0, dot));
    std::string fieldName(ref.substr(dot + 1));
    int index = -1;
    if (auto open = fieldName.find('['); open != std::string::npos && fieldName.back() == ']') {
        index = static_cast<int>(ScriptRunner::number(fieldName.substr(open + 1, fieldName.size() - open - 2)));
        fieldName.resize(open);
    }
    nlohmann::json j;
    const TypeInfo* type = r.world().registry().find(owner);
    if (const FieldInfo* cf = type != nullptr ? type->classField(fieldName) : nullptr) {
        cf->write(cf->address(nullptr), j);
    } else {
        Behaviour& b = r.target(owner);
        const FieldInfo* f = b.type().field(fieldName);
        if (f == nullptr) throw ScriptError(fmt::format("{} has no field '{}'", b.type().name, fieldName));
        f->write(f->address(&b), j);
    }
    if (index >= 0) {
        if (!j.is_array()) throw ScriptError(fmt::format("{} is not a list", ref));
        if (static_cast<std::size_t>(index) >= j.size()) return nlohmann::json("past the end");
        j = j[static_cast<std::size_t>(index)];
    }
    return j;
}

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
        for (const auto& f : c->type().fields) f.write(f.address(c.get()), comp["fields"][f.name]);
        out["components"].push_back(std::move(comp));
    }
    return out;
}

OpArg argument(const Args& args, std::size_t at) {
    if (args.size() <= at) return {};
    const std::string& a = args[at];
    int v = 0;
    auto [p, ec] = std::from_chars(a.data(), a.data() + a.size(), v);
    if (ec == std::errc() && p == a.data() + a.size()) return v;
    return a;
}

void call(ScriptRunner& r, std::string_view ref, std::string_view op, const OpArg& arg) {
    Behaviour& b = r.target(ref);
    if (b.type().operationIndex(op) < 0) throw ScriptError(fmt::format("{} has no operation '{}'", b.type().name, op));
    r.world().callOperation(b, op, arg);
}

}  // namespace

void ScriptRunner::addBuiltins() {
    addCommand("frames", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 1, "frames N");
        r.world().frames(static_cast<int>(number(a[0])));
    });
    addCommand("wait", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 1, "wait SECONDS");
        r.world().step(number(a[0]));
    });
    addCommand("press", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 2, "press TARGET OP [ARG]");
        call(r, a[0], a[1], argument(a, 2));
    });
    addCommand("place", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 2, "place OBJ X Y Z | place OBJ OBJ2");
        SceneObject& o = r.object(a[0]);
        if (a.size() >= 4) {
            o.transform().setPosition(Vec3(number(a[1]), number(a[2]), number(a[3])));
        } else {
            o.transform().setPosition(r.object(a[1]).transform().position());
        }
    });
    addCommand("set", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 2, "set KEY VALUE");
        r.world().settings().set(a[0], static_cast<std::int32_t>(number(a[1])));
    });
    addCommand("load", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 1, "load NAME|INDEX");
        const SceneSource* scenes = r.world().scenes();
        auto index = scenes != nullptr ? scenes->resolve(a[0]) : std::nullopt;
        if (!index) throw ScriptError(fmt::format("no scene '{}' in the build", a[0]));
        r.world().loadScene(*index);
    });
    addCommand("dump", [](ScriptRunner& r, const Args& a) {
        ScriptRunner::require(a, 1, "dump OBJ");
        r.print(dumpObject(r.object(a[0])).dump(2));
    });

    addExpectation("key", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect key KEY VALUE");
        auto v = r.world().settings().get(a[0]);
        return v == static_cast<std::int32_t>(number(a[1])) ? Found{} : std::to_string(v);
    });
    addExpectation("active", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect active OBJ true|false");
        bool v = r.object(a[0]).activeInHierarchy();
        return v == boolean(a[1]) ? Found{} : (v ? "true" : "false");
    });
    addExpectation("field", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 2, "expect field TARGET.FIELD VALUE [TOL]");
        return compare(readField(r, a[0]), a[1], tolerance(a, 2));
    });
    addExpectation("log", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 1, "expect log TEXT");
        if (r.world().log().contains(a[0])) return std::nullopt;
        const auto& entries = r.world().log().entries();
        return entries.empty() ? "an empty log" : "no such line; the last is: " + entries.back().text;
    });
    addExpectation("scene", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 1, "expect scene NAME");
        const SceneSource* scenes = r.world().scenes();
        int current = r.world().sceneBuildIndex();
        auto wanted = scenes != nullptr ? scenes->resolve(a[0]) : std::nullopt;
        if (wanted && *wanted == current) return std::nullopt;
        return current < 0 ? "no scene" : r.world().sceneName();
    });
    addExpectation("timescale", [](ScriptRunner& r, const Args& a) -> Found {
        ScriptRunner::require(a, 1, "expect timescale N [TOL]");
        double v = r.world().clock().timeScale();
        double want = number(a[0]);
        // Frozen scales are tiny: compare them relative to their size.
        double tol = a.size() > 1 ? number(a[1]) : std::max(1e-12, std::fabs(want) * 1e-4);
        return std::fabs(v - want) <= tol ? Found{} : fmt::format("{}", v);
    });
}

}  // namespace croc
