// The built-in script commands over objects and their components: where an
// object is, what any registered component's fields read (and writing them),
// how many objects carry a name or tag, and the frame time.
#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/core/indexed_name.hpp"
#include "engine/scene/read_context.hpp"
#include "engine/scene/scene_walk.hpp"
#include "engine/scene/world.hpp"
#include "engine/script/builtin_commands.hpp"
#include "engine/script/script_runner.hpp"

namespace croc {

namespace {

using Args = ScriptRunner::Args;
using Found = std::optional<std::string>;

// ---- poses ----------------------------------------------------------------

// To the default tolerance's four decimals, trailing zeros dropped: 89.99999 shows as 90.
std::string showNumber(float v) {
    // Four decimals put a point in the text of a finite number, and the loop below stops there at
    // the latest, so the zeros of the whole part survive: 100 is written 100.0000, cut to "100."
    // by the loop and to 100 by the step after it, while 2.5 stops at 2.5.
    std::string text = fmt::format("{:.4f}", v);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A small negative such as -0.00001 is written -0.0000 and stripped to -0, which would read as
    // different from the 0 a script expects.
    return text == "-0" ? "0" : text;
}

std::string showVector(const Vec3& v) {
    return fmt::format("({}, {}, {})", showNumber(v.x), showNumber(v.y), showNumber(v.z));
}

// Reads three arguments in a row starting at `at` without checking that they are there, so a
// caller has to run `require` first.
Vec3 vectorArg(const Args& a, std::size_t at) {
    return {ScriptRunner::real(a[at]), ScriptRunner::real(a[at + 1]), ScriptRunner::real(a[at + 2])};
}

// `read` is a plain function pointer, so the lambdas given for it can't capture anything. The
// registered check keeps its own copy of the pointer and calls it each time the script line runs.
void addVectorExpectation(ScriptRunner& runner, const char* usage, const char* help,
                          Vec3 (*read)(const Transform&)) {
    runner.addExpectation(usage, help, [read](ScriptRunner& r, const Args& a) -> Found {
        // Four are required: the object and three numbers. The tolerance would be argument 4,
        // which `tolerance` replaces with its default when it is absent.
        r.require(a, 4);
        const Vec3 want = vectorArg(a, 1);
        const double tol = ScriptRunner::tolerance(a, 4);
        const Vec3 have = read(r.object(a[0]).transform());
        // The test is a negated <= so that a NaN on an axis fails, since comparisons with NaN are
        // false. With a tolerance of 0.01, wanting 1 accepts 1.005 and rejects 1.02; the message
        // then shows the whole vector, not just the axis that was off.
        for (int i = 0; i < 3; ++i)
            if (!(std::fabs(have[i] - want[i]) <= tol)) return showVector(have);
        return std::nullopt;
    });
}

// Rotations compare as rotations, not as angle triples: the angle between the
// rotation held and the one the Euler angles describe, so 360 and 0 (or -90 and
// 270) agree.
void addRotationExpectation(ScriptRunner& runner, const char* usage, const char* help,
                            Quat (*read)(const Transform&)) {
    runner.addExpectation(usage, help, [read](ScriptRunner& r, const Args& a) -> Found {
        r.require(a, 4);
        const Quat want = quatFromEuler(vectorArg(a, 1));
        const double tol = ScriptRunner::tolerance(a, 4);
        const Quat have = read(r.object(a[0]).transform());
        const float away = angleBetween(have, want);
        // A NaN angle fails this test too and is reported. The message adds the angle to the Euler
        // values because two triples can look far apart and still describe nearly the same
        // rotation.
        if (away <= tol) return std::nullopt;
        return fmt::format("{}, {:.4g} degrees away", showVector(eulerFromQuat(have)), away);
    });
}

void addPoseExpectations(ScriptRunner& runner) {
    addVectorExpectation(runner, "expect position OBJ X Y Z [TOL]",
                         "the object's world position, each axis within TOL (0.0001)",
                         [](const Transform& t) { return t.position(); });
    addVectorExpectation(runner, "expect localposition OBJ X Y Z [TOL]",
                         "the object's position in its parent's space, each axis within TOL (0.0001)",
                         [](const Transform& t) { return t.localPosition(); });
    addRotationExpectation(runner, "expect rotation OBJ X Y Z [TOL]",
                           "the object's world rotation is the one of these Euler degrees, within TOL "
                           "degrees (0.0001): compared as rotations, so 360 and 0 agree",
                           [](const Transform& t) { return t.rotation(); });
    addRotationExpectation(runner, "expect localrotation OBJ X Y Z [TOL]",
                           "the object's rotation in its parent's space, as `expect rotation` compares it",
                           [](const Transform& t) { return t.localRotation(); });
    addVectorExpectation(runner, "expect scale OBJ X Y Z [TOL]",
                         "the object's own scale (as scene data sets it), each axis within TOL (0.0001)",
                         [](const Transform& t) { return t.localScale(); });
}

// ---- components -----------------------------------------------------------

// TYPE or TYPE[i]: the i-th component of that registered type on `o` (0 unless written).
Component& componentOn(ScriptRunner& r, SceneObject& o, std::string_view ref) {
    // An index that is not written comes back negative, which the search below turns into 0 and
    // `writeField` takes to mean the whole field.
    auto type = parseIndexedName(ref);
    if (!type || type->name.empty()) throw ScriptError(fmt::format("'{}' is not TYPE or TYPE[INDEX]", ref));
    // Asking the registry first separates a misspelt type from one that exists but is not on this
    // object; the two get different messages.
    if (r.world().registry().find(type->name) == nullptr)
        throw ScriptError(fmt::format("no component type '{}'", type->name));
    int seen = 0;
    std::string has;
    // `seen` goes up only on components of the wanted type, because && stops at the name test, and
    // it is compared before it is raised. For index 1 on an object holding A, B, A, the first A
    // compares 0 with 1, B is passed over, and the last A compares 1 with 1 and is returned. `has`
    // gathers what was passed, so it is complete only when the loop ends without a match.
    for (const auto& c : o.components()) {
        if (c->type().name == type->name && seen++ == std::max(type->index, 0)) return *c;
        has += (has.empty() ? "" : ", ") + c->type().name;
    }
    throw ScriptError(
        fmt::format("'{}' has no {} (it has {})", o.path(), ref, has.empty() ? "no components" : has));
}

// TYPE[i].FIELD[j] as its parts: the component, the field's name and the element (-1: all).
struct ComponentField {
    // Borrowed from the object's component list, so this is meant for use within one command and
    // must not be kept after the component may be destroyed.
    Component* component = nullptr;
    std::string field;
    int index = -1;
};

// Splits at the first dot, so `Door[1].panels[2]` gives the component `Door[1]` and the field
// `panels[2]`. Whether the field exists is not checked here; `fieldOf` does that, after the caller
// has ruled out the enabled flag.
ComponentField componentField(ScriptRunner& r, SceneObject& o, std::string_view ref) {
    const auto dot = ref.find('.');
    if (dot == std::string_view::npos) throw ScriptError(fmt::format("'{}' is not TYPE[i].FIELD", ref));
    Component& c = componentOn(r, o, ref.substr(0, dot));
    auto field = parseIndexedName(ref.substr(dot + 1));
    if (!field || field->name.empty())
        throw ScriptError(fmt::format("'{}' is not FIELD or FIELD[INDEX]", ref.substr(dot + 1)));
    return {&c, std::string(field->name), field->index};
}

// Every component has its own enabled flag; a type may register no field of that name.
bool isEnabledFlag(const Component& c, const std::string& field) {
    // A registered field called `enabled` takes precedence and is then read and written like other
    // fields; the component's own flag stays readable through `expect enabled`.
    return field == "enabled" && c.type().field(field) == nullptr;
}

// Callers must try `isEnabledFlag` first, because the flag is not a registered field and would end
// in the error here. It still heads the list of names in the message, since a script can use it.
const FieldInfo& fieldOf(const Component& c, const std::string& name) {
    if (const FieldInfo* f = c.type().field(name)) return *f;
    std::string fields = "enabled";
    for (const auto& f : c.type().fields)
        fields += ", " + f.name;
    throw ScriptError(fmt::format("{} has no field '{}' (it has {})", c.type().name, name, fields));
}

// Goes through the registered address and writer, so it needs no knowledge of the field's C++
// type. The result is a copy: later changes to the field do not show in it.
nlohmann::json written(Component& c, const FieldInfo& f) {
    nlohmann::json j;
    f.write(f.address(&c), j);
    return j;
}

// The script's text as the JSON a field's reader takes, shaped by what the field holds now:
// texts as themselves; references and assets as the path or name ("none" clears them);
// anything else as JSON (a list may leave out its brackets: 1,2,3).
nlohmann::json valueFor(const nlohmann::json& now, const std::string& text, bool plainText) {
    // This comes before the other cases so that a text field can hold the words none, null or 12
    // literally.
    if (plainText) return text;
    if (text == "none" || text == "null") return nullptr;
    // A reference or asset is written as a string, or as null while it is empty. Keeping the text
    // unparsed means an object called 12 is looked up by name and does not become a number.
    if (now.is_string() || now.is_null()) return text;
    if (now.is_boolean() && (text == "on" || text == "off")) return text == "on";
    // With the last argument false, a failed parse gives a discarded value and does not throw. For
    // a list field, 1,2,3 fails here and succeeds on the next line as [1,2,3]; text that still
    // can't be parsed goes to the reader as a string, to accept or refuse.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() && now.is_array()) j = nlohmann::json::parse("[" + text + "]", nullptr, false);
    return j.is_discarded() ? nlohmann::json(text) : j;
}

// Writes `text` into the field through its registered reader, as scene data would, then tells
// the component its fields were read (Component::attached) so it re-derives what it keeps
// from them: a slider clamps its value, an image its fill, a rigid body is picked up again.
void writeField(ScriptRunner& r, const ComponentField& at, const std::string& text) {
    Component& c = *at.component;
    const std::string label = fmt::format("{}.{}", c.type().name, at.field);
    // The flag has no registered reader, so it is set directly and the function returns before the
    // read and the `finished` call below.
    if (isEnabledFlag(c, at.field)) {
        if (at.index >= 0) throw ScriptError(fmt::format("{} is not a list", label));
        if (text != "true" && text != "false" && text != "on" && text != "off")
            throw ScriptError(fmt::format("{} takes true or false, not '{}'", label, text));
        c.setEnabled(ScriptRunner::boolean(text));
        return;
    }
    const FieldInfo& f = fieldOf(c, at.field);
    // This snapshot has three uses: its shape guides `valueFor`, it is the base when one list
    // element is replaced, and it is what gets put back if the reader refuses the new value.
    const nlohmann::json before = written(c, f);
    // The registered kind decides this because the JSON can't: a text and a reference are both
    // strings once written.
    const bool plainText = f.kind == "text" || f.kind == "list<text>";
    nlohmann::json value;
    if (at.index < 0) {
        value = valueFor(before, text, plainText);
    } else {
        if (!before.is_array()) throw ScriptError(fmt::format("{} is not a list", label));
        if (static_cast<std::size_t>(at.index) >= before.size())
            throw ScriptError(
                fmt::format("{} has {} elements; [{}] is past the end", label, before.size(), at.index));
        // The reader takes a whole field, so one element is changed in a copy of the list and the
        // full list is read back. Setting [1] to 9 in [1,2,3] hands it [1,9,3].
        value = before;
        value[static_cast<std::size_t>(at.index)] =
            valueFor(before[static_cast<std::size_t>(at.index)], text, plainText);
    }
    World& world = r.world();
    ReadContext ctx(world, world.sceneAssets());
    try {
        f.read(f.address(&c), value, ctx);
    } catch (const DataError& e) {
        // A second failure while putting the old value back is swallowed, so the script is told
        // why its own value was refused.
        try {
            f.read(f.address(&c), before, ctx);  // a reader may have got part way
        } catch (const DataError&) {
        }
        throw ScriptError(fmt::format("{} cannot take '{}': {}", label, text, e.what()));
    }
    // Reached only after a successful read, so a component is not told to re-derive its state from
    // a refused value.
    world.guarded(c, "set component", [&] { world.sceneBuilder().finished(c); });
}

void addComponentCommands(ScriptRunner& runner) {
    runner.addExpectation(
        "expect component OBJ TYPE[i].FIELD VALUE [TOL]",
        "a field of the i-th component of that type on the object (0 unless written; any engine or "
        "game type; FIELD[j], a list's element) reads VALUE, as `expect field` compares",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 3);
            const ComponentField at = componentField(r, r.object(a[0]), a[1]);
            Component& c = *at.component;
            // Turning the flag into a JSON boolean lets it share the comparison with registered
            // fields. It also makes `enabled[0]` a script error, since the value is not a list.
            const nlohmann::json value =
                isEnabledFlag(c, at.field) ? nlohmann::json(c.enabled()) : written(c, fieldOf(c, at.field));
            return compareValue(listElement(value, at.index, a[1]), a[2], ScriptRunner::tolerance(a, 3));
        });
    runner.addSubcommand(
        "set component OBJ TYPE[i].FIELD VALUE",
        "write a component's field (or its enabled flag) as scene data would: references by path, "
        "assets by name, none clears; the component then re-derives its state, as after a scene read",
        [](ScriptRunner& r, const Args& a) {
            r.require(a, 3);
            writeField(r, componentField(r, r.object(a[0]), a[1]), a[2]);
        });
    runner.addExpectation(
        "expect enabled OBJ TYPE[i] true|false",
        "the component's own enabled flag (TYPE[i]: the i-th of that type, 0 unless written)",
        [](ScriptRunner& r, const Args& a) -> Found {
            r.require(a, 3);
            const bool want = ScriptRunner::boolean(a[2]);
            const bool enabled = componentOn(r, r.object(a[0]), a[1]).enabled();
            // An empty result means the expectation passed; otherwise the text is the flag's
            // actual state.
            return enabled == want ? Found{} : Found{enabled ? "true" : "false"};
        });
}

// ---- counts and time --------------------------------------------------------

int countActive(World& world, std::string_view ref) {
    // Drops the four characters of the prefix, so `tag:enemy` searches for enemy.
    if (ref.starts_with("tag:")) return static_cast<int>(world.findWithTag(ref.substr(4)).size());
    int count = 0;
    walkScene(world.roots(), [&](SceneObject& o) {
        // Nothing below an inactive object is active in the hierarchy, so the whole branch can be
        // skipped. Testing this before the name keeps inactive objects out of the count.
        if (!o.activeInHierarchy()) return Walk::SkipChildren;
        if (o.name() == ref) ++count;
        return Walk::Continue;
    });
    return count;
}

void addCountAndTime(ScriptRunner& runner) {
    runner.addExpectation("expect count NAME|tag:NAME N",
                          "N active objects carry that name (anywhere in the scene) or that tag",
                          [](ScriptRunner& r, const Args& a) -> Found {
                              r.require(a, 2);
                              const int want = ScriptRunner::integer(a[1]);
                              const int count = countActive(r.world(), a[0]);
                              return count == want ? Found{} : std::to_string(count);
                          });
    runner.addCommand("dt SECONDS",
                      "the frame time of every frame from here on (frames, wait), from 0.0001 to 1 seconds",
                      [](ScriptRunner& r, const Args& a) {
                          r.require(a, 1);
                          r.world().clock().setFrameTime(ScriptRunner::frameTime(a[0]));
                      });
}

}  // namespace

// The order of these calls decides where the entries stand in `ScriptRunner::vocabulary`, which
// lists names as they were first registered.
void addObjectCommands(ScriptRunner& runner) {
    addPoseExpectations(runner);
    addComponentCommands(runner);
    addCountAndTime(runner);
}

}  // namespace croc
