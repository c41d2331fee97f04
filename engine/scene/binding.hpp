#pragma once
// A binding from an interface element or an animation event to a behaviour's
// registered operation, with an optional argument (a level number, a link).
// In a scene file:
//     { "target": "Canvas/Menu", "type": "Main_Menu", "op": "play", "arg": 3 }
// "type" may be left out when exactly one behaviour on the object has that
// operation. The operation is resolved when the scene is read, so an unknown
// name is a scene error, not a silent no-op at the press.

#include <string>

#include "engine/scene/behaviour.hpp"
#include "engine/scene/field_traits.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/type_registry.hpp"

namespace croc {

class World;

struct Binding {
    Handle<Behaviour> target;
    int operation = -1;
    std::string operationName;
    OpArg arg;

    // Runs the operation under fault containment; false when the target is gone or the call failed.
    bool invoke(World& world) const;
};

// Runs every binding in order.
void invokeAll(World& world, const List<Binding>& bindings);

namespace fields {
void read(Binding& v, const nlohmann::json& j, ReadContext& ctx);
void write(const Binding& v, nlohmann::json& out);
}  // namespace fields

template <>
struct FieldTraits<Binding> {
    static std::string kind() { return "binding"; }
    static void read(Binding& v, const nlohmann::json& j, ReadContext& ctx) { fields::read(v, j, ctx); }
    static void write(const Binding& v, nlohmann::json& out) { fields::write(v, out); }
    static constexpr bool holdsReferences = true;
    static void remap(Binding& v, const Remap& r) { FieldTraits<Handle<Behaviour>>::remap(v.target, r); }
};

}  // namespace croc
