/*
 * Ties a named operation on a behaviour to data in a scene file. Reading resolves the target
 * object, picks one behaviour on it and stores the operation's index; invoke() then calls by that
 * index, while the name is kept for messages and for writing.
 */
#include "engine/scene/binding.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/scene/read_context.hpp"
#include "engine/scene/world.hpp"

namespace croc {

bool Binding::invoke(World& world) const {
    // The target can be gone by the time of the call; that is logged and reported as false.
    Behaviour* b = target.get();
    if (b == nullptr) {
        world.log().engine(fmt::format("binding to '{}': its behaviour is gone", operationName));
        return false;
    }
    return world.callOperation(*b, operation, arg);
}

void invokeAll(World& world, const List<Binding>& bindings) {
    // The results are ignored, so a binding whose target is gone does not keep the later ones from
    // running.
    for (const Binding& b : bindings)
        b.invoke(world);
}

namespace fields {

void read(Binding& v, const nlohmann::json& j, ReadContext& ctx) {
    if (!j.is_object()) throw DataError("expected a binding {\"target\", \"op\", \"type\"?, \"arg\"?}");
    for (const auto& [key, value] : j.items())
        if (key != "target" && key != "type" && key != "op" && key != "arg")
            throw DataError("unknown field '" + key + "'", pointerTo(key));
    if (!j.contains("op") || !j["op"].is_string()) throw DataError("a binding needs an \"op\"", "/op");
    auto* o =
        static_cast<SceneObject*>(readObject(j.contains("target") ? j["target"] : nlohmann::json(), ctx));
    if (o == nullptr) throw DataError("a binding needs a \"target\" object", "/target");
    std::string op = j["op"].get<std::string>();
    // A "type" that is not a string counts as absent.
    std::string type = j.contains("type") && j["type"].is_string() ? j["type"].get<std::string>() : "";
    Behaviour* found = nullptr;
    // Without a "type" the search goes through all components to catch a second match: if two
    // behaviours both have "open", the binding is ambiguous and throws. With a "type" the first
    // match is taken.
    for (const auto& c : o->components()) {
        if (!c->type().isBehaviour || (!type.empty() && c->type().name != type)) continue;
        if (c->type().operationIndex(op) < 0) continue;
        if (found != nullptr && type.empty())
            throw DataError(
                fmt::format("more than one behaviour on '{}' has '{}'; name its \"type\"", o->path(), op));
        found = static_cast<Behaviour*>(c.get());
        if (!type.empty()) break;
    }
    if (found == nullptr)
        throw DataError(fmt::format("no behaviour {}on '{}' has an operation '{}'",
                                    type.empty() ? "" : type + " ", o->path(), op),
                        "/op");
    v.target.reset(found);
    // The index belongs to the type of the behaviour found, so it has to be set together with the
    // target.
    v.operation = found->type().operationIndex(op);
    v.operationName = op;
    v.arg = {};
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        // Only integers pass: 3 is accepted, while 3.0 is a floating-point number in JSON and
        // falls through to the error below.
        if (a.is_number_integer()) {
            try {
                v.arg = toInt(a);
            } catch (DataError& e) {
                // Adds the place within the binding, so the error points at the argument.
                e.prependPath("/arg");
                throw;
            }
        } else if (a.is_string()) {
            v.arg = a.get<std::string>();
        } else {
            throw DataError("expected a whole number or a text", "/arg");
        }
    }
}

void write(const Binding& v, nlohmann::json& out) {
    out = nlohmann::json::object();
    Behaviour* b = v.target.get();
    writeTarget(b, out["target"]);
    // The type is written whenever the target exists, so reading it back is not ambiguous between
    // behaviours of different types.
    if (b != nullptr) out["type"] = b->type().name;
    out["op"] = v.operationName;
    if (const int* i = std::get_if<int>(&v.arg)) out["arg"] = *i;
    if (const std::string* s = std::get_if<std::string>(&v.arg)) out["arg"] = *s;
}

}  // namespace fields
}  // namespace croc
