/*
 * Converts JSON values to typed fields and back, throwing DataError with what was expected and
 * what was found. Scalar readers check the JSON kind before converting; vectors and colours go
 * through readFloats, which adds the failing element's index to the error path. Object, component
 * and asset references are looked up through the ReadContext, where JSON null gives an empty
 * reference and an unknown name is an error.
 */
#include "engine/scene/field_traits.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/errors.hpp"
#include "engine/scene/asset_table.hpp"
#include "engine/scene/read_context.hpp"
#include "engine/scene/scene_object.hpp"

namespace croc {

namespace fields {

const char* kindOf(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::array:
            return "a list";
        case nlohmann::json::value_t::object:
            return "an object";
        // Signed, unsigned and floating values are separate kinds in the library and all end here.
        default:
            return "a number";
    }
}

[[noreturn]] void wrongKind(const char* expected, const nlohmann::json& j) {
    throw DataError(fmt::format("expected {}, found {}", expected, kindOf(j)));
}

float toFloat(const nlohmann::json& j) {
    if (!j.is_number()) wrongKind("a number", j);
    const double v = j.get<double>();
    // 1e39 is finite as a double but above float's largest value, about 3.4e38, so it is refused
    // before the cast.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw DataError(fmt::format("the number {} is out of range", j.dump()));
    return static_cast<float>(v);
}

int toInt(const nlohmann::json& j) {
    // The test is on how the number is stored, so 3.0 is refused even though its value is whole.
    if (!j.is_number_integer()) wrongKind("a whole number", j);
    // Above the signed range the value is held unsigned: read as signed it would turn negative.
    const bool inRange = j.is_number_unsigned()
                             ? j.get<std::uint64_t>() <= std::uint64_t{INT32_MAX}
                             : j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX;
    if (!inRange)
        throw DataError(
            fmt::format("the number {} is out of range ({} to {})", j.dump(), INT32_MIN, INT32_MAX));
    // An unsigned value is at most 2147483647 by now, so reading it as signed keeps it.
    return static_cast<int>(j.get<std::int64_t>());
}

// out must point at n floats in a row: callers pass a vector's first member and rely on the others
// following it in order. Elements are stored as they are read, so a failure at index 2 leaves the
// first two already overwritten.
void readFloats(float* out, std::size_t n, const nlohmann::json& j, const char* expected) {
    if (!j.is_array() || j.size() != n) wrongKind(expected, j);
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number())
            throw DataError(fmt::format("expected a number, found {}", kindOf(j[i])),
                            "/" + std::to_string(i));
        try {
            out[i] = toFloat(j[i]);
        } catch (DataError& e) {
            // Each enclosing list adds its own index in front, so the second number of a list's
            // fourth vector is reported at /3/1.
            e.prependPath("/" + std::to_string(i));
            throw;
        }
    }
}

void read(bool& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_boolean()) wrongKind("a boolean", j);
    v = j.get<bool>();
}

void read(int& v, const nlohmann::json& j, ReadContext&) {
    v = toInt(j);
}

void read(float& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_number()) wrongKind("a number", j);
    v = toFloat(j);
}

void read(double& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_number()) wrongKind("a number", j);
    v = j.get<double>();
    if (!std::isfinite(v)) throw DataError(fmt::format("the number {} is out of range", j.dump()));
}

void read(std::string& v, const nlohmann::json& j, ReadContext&) {
    if (!j.is_string()) wrongKind("a text", j);
    v = j.get<std::string>();
}

void read(Vec2& v, const nlohmann::json& j, ReadContext&) {
    readFloats(&v.x, 2, j, "a list of 2 numbers");
}
void read(Vec3& v, const nlohmann::json& j, ReadContext&) {
    readFloats(&v.x, 3, j, "a list of 3 numbers");
}

void read(Color& v, const nlohmann::json& j, ReadContext&) {
    // Three numbers mean an opaque colour. Any other length falls through to the four-number read,
    // which rejects all but exactly four.
    if (j.is_array() && j.size() == 3) {
        readFloats(&v.r, 3, j, "a colour [r, g, b] or [r, g, b, a]");
        v.a = 1;
        return;
    }
    readFloats(&v.r, 4, j, "a colour [r, g, b] or [r, g, b, a]");
}

void write(bool v, nlohmann::json& out) {
    out = v;
}
void write(int v, nlohmann::json& out) {
    out = v;
}
void write(float v, nlohmann::json& out) {
    out = v;
}
void write(double v, nlohmann::json& out) {
    out = v;
}
void write(const std::string& v, nlohmann::json& out) {
    out = v;
}
void write(const Vec2& v, nlohmann::json& out) {
    // The library makes an object of a braced list only when every element is a pair starting with
    // a string, so floats give an array.
    out = {v.x, v.y};
}
void write(const Vec3& v, nlohmann::json& out) {
    out = {v.x, v.y, v.z};
}
void write(const Color& v, nlohmann::json& out) {
    out = {v.r, v.g, v.b, v.a};
}

HandleTarget* readObject(const nlohmann::json& j, ReadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) wrongKind("an object reference (a path or \"#id\")", j);
    SceneObject* o = ctx.resolve(j.get<std::string>());
    if (o == nullptr) throw DataError(fmt::format("no object '{}' in the scene", j.get<std::string>()));
    return o;
}

// Takes the first component, in the object's own order, that matches accepts; a second one of the
// same type on that object cannot be reached this way.
Component* readComponent(const nlohmann::json& j, ReadContext& ctx, bool (*matches)(const Component&),
                         const std::string& typeName) {
    auto* o = static_cast<SceneObject*>(readObject(j, ctx));
    if (o == nullptr) return nullptr;
    for (const auto& c : o->components())
        if (matches(*c)) return c.get();
    throw DataError(fmt::format("object '{}' has no {}", j.get<std::string>(), typeName));
}

// A component is written as its object's path alone, so reading it back depends on the field's
// type to pick the component again. A null target fails both casts and is written as null.
void writeTarget(const HandleTarget* target, nlohmann::json& out) {
    if (const auto* o = dynamic_cast<const SceneObject*>(target)) {
        out = o->path();
    } else if (const auto* c = dynamic_cast<const Component*>(target)) {
        out = c->object().path();
    } else {
        out = nullptr;
    }
}

// The caller casts the result to the asset type without a check, so the lookup must respect type.
// With no asset table, null still reads as empty but every name throws.
std::shared_ptr<void> readAsset(const nlohmann::json& j, ReadContext& ctx, std::type_index type,
                                const char* kind) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) wrongKind("the name of an asset", j);
    std::shared_ptr<void> asset =
        ctx.assets() != nullptr ? ctx.assets()->find(type, j.get<std::string>()) : nullptr;
    if (!asset)
        throw DataError(fmt::format("no {} '{}' among the scene's assets", kind, j.get<std::string>()));
    return asset;
}

std::size_t arraySize(const nlohmann::json& j, const char* kind) {
    if (!j.is_array()) wrongKind(kind, j);
    return j.size();
}

const nlohmann::json& element(const nlohmann::json& j, std::size_t i) {
    return j[i];
}
void beginArray(nlohmann::json& out) {
    out = nlohmann::json::array();
}
// The reference points into the array's storage, so fill this element before pushing the next,
// which may move it.
nlohmann::json& pushBack(nlohmann::json& out) {
    out.push_back(nullptr);
    return out.back();
}

}  // namespace fields
}  // namespace croc
