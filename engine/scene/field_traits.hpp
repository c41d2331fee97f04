#pragma once
// How each kind of field is read from a scene file, written back (dump,
// `expect field`), copied with its object and remapped when the copy's
// references point inside the copied hierarchy. Specialise FieldTraits for a
// new kind of field; the bodies stay out of line so this header only needs the
// JSON library's forward declarations.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/errors.hpp"
#include "engine/core/list.hpp"
#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/handle.hpp"
#include "engine/scene/scene_object.hpp"

namespace croc {

class Component;
class SceneObject;
class ReadContext;

// Maps the objects and components of a copied hierarchy onto their copies.
class Remap {
  public:
    virtual ~Remap() = default;
    virtual HandleTarget* map(HandleTarget* original) const = 0;  // the copy, or the original
};

// Out-of-line readers and writers of the basic kinds; they throw DataError.
namespace fields {
const char* kindOf(const nlohmann::json& j);  // "a text", "a list", ... for messages
[[noreturn]] void wrongKind(const char* expected, const nlohmann::json& j);
// A number of a file as a float or an int; one beyond the type's range (which a cast would
// turn into infinity or another number) throws.
float toFloat(const nlohmann::json& j);
int toInt(const nlohmann::json& j);
// Reads a list of exactly n numbers.
void readFloats(float* out, std::size_t n, const nlohmann::json& j, const char* expected);
void read(bool& v, const nlohmann::json& j, ReadContext& ctx);
void read(int& v, const nlohmann::json& j, ReadContext& ctx);
void read(float& v, const nlohmann::json& j, ReadContext& ctx);
void read(double& v, const nlohmann::json& j, ReadContext& ctx);
void read(std::string& v, const nlohmann::json& j, ReadContext& ctx);
void read(Vec2& v, const nlohmann::json& j, ReadContext& ctx);
void read(Vec3& v, const nlohmann::json& j, ReadContext& ctx);
void read(Color& v, const nlohmann::json& j, ReadContext& ctx);
void write(bool v, nlohmann::json& out);
void write(int v, nlohmann::json& out);
void write(float v, nlohmann::json& out);
void write(double v, nlohmann::json& out);
void write(const std::string& v, nlohmann::json& out);
void write(const Vec2& v, nlohmann::json& out);
void write(const Vec3& v, nlohmann::json& out);
void write(const Color& v, nlohmann::json& out);

// References: an object by path or id, or a component of a given registered type on it.
HandleTarget* readObject(const nlohmann::json& j, ReadContext& ctx);
Component* readComponent(const nlohmann::json& j, ReadContext& ctx, bool (*matches)(const Component&),
                         const std::string& typeName);
void writeTarget(const HandleTarget* target, nlohmann::json& out);

// Assets by the name the scene declared them under.
std::shared_ptr<void> readAsset(const nlohmann::json& j, ReadContext& ctx, std::type_index type,
                                const char* kind);

std::size_t arraySize(const nlohmann::json& j, const char* kind);  // throws unless an array
const nlohmann::json& element(const nlohmann::json& j, std::size_t i);
void beginArray(nlohmann::json& out);
nlohmann::json& pushBack(nlohmann::json& out);
// Reads element i, prefixing any error's JSON path with "/i".
template <class F>
void readElement(F&& readOne, std::size_t i) {
    try {
        readOne();
    } catch (DataError& e) {
        e.prependPath("/" + std::to_string(i));
        throw;
    }
}
}  // namespace fields

template <class F>
struct FieldTraits {
    static std::string kind();
    static void read(F& v, const nlohmann::json& j, ReadContext& ctx) { fields::read(v, j, ctx); }
    static void write(const F& v, nlohmann::json& out) { fields::write(v, out); }
    static constexpr bool holdsReferences = false;
    static void remap(F&, const Remap&) {}
};

template <>
inline std::string FieldTraits<bool>::kind() {
    return "bool";
}
template <>
inline std::string FieldTraits<int>::kind() {
    return "int";
}
template <>
inline std::string FieldTraits<float>::kind() {
    return "float";
}
template <>
inline std::string FieldTraits<double>::kind() {
    return "float";
}
template <>
inline std::string FieldTraits<std::string>::kind() {
    return "text";
}
template <>
inline std::string FieldTraits<Vec2>::kind() {
    return "vec2";
}
template <>
inline std::string FieldTraits<Vec3>::kind() {
    return "vec3";
}
template <>
inline std::string FieldTraits<Color>::kind() {
    return "color";
}

template <class T>
struct FieldTraits<Handle<T>> {
    static std::string kind() {
        if constexpr (std::is_same_v<T, SceneObject>) return "object";
        return handleTypeName<T>();
    }
    static void read(Handle<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            v.reset(static_cast<T*>(fields::readObject(j, ctx)));
        } else {
            auto matches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
            v.reset(static_cast<T*>(fields::readComponent(j, ctx, matches, handleTypeName<T>())));
        }
    }
    static void write(const Handle<T>& v, nlohmann::json& out) { fields::writeTarget(v.get(), out); }
    static HandleTarget* target(const Handle<T>& v) { return v.get(); }
    static bool madeIn(const Handle<T>& v, const HandleTable* table) { return v.table() == table; }
    static constexpr bool holdsReferences = true;
    static void remap(Handle<T>& v, const Remap& r) {
        if (T* t = v.get()) v.reset(static_cast<T*>(r.map(t)));
    }
};

// A shared asset (material, sprite, clip, ...): the type names its kind in
// `static constexpr const char* assetKind` and has a `name` member.
template <class A>
requires requires(const A& a) {
    A::assetKind;
    a.name;
}
struct FieldTraits<std::shared_ptr<A>> {
    static std::string kind() { return A::assetKind; }
    static void read(std::shared_ptr<A>& v, const nlohmann::json& j, ReadContext& ctx) {
        v = std::static_pointer_cast<A>(fields::readAsset(j, ctx, typeid(A), A::assetKind));
    }
    static void write(const std::shared_ptr<A>& v, nlohmann::json& out) {
        if (v) {
            fields::write(v->name, out);
        } else {
            fields::writeTarget(nullptr, out);
        }
    }
    static constexpr bool holdsReferences = false;
    static void remap(std::shared_ptr<A>&, const Remap&) {}
};

template <class T>
struct FieldTraits<List<T>> {
    static std::string kind() { return "list<" + FieldTraits<T>::kind() + ">"; }
    static void read(List<T>& v, const nlohmann::json& j, ReadContext& ctx) {
        std::size_t n = fields::arraySize(j, "a list");
        v.clear();
        v.resize(n);
        // Every bad element is reported, not only the first.
        std::optional<DataError> problems;
        for (std::size_t i = 0; i < n; ++i) {
            try {
                fields::readElement([&] { FieldTraits<T>::read(v.items()[i], fields::element(j, i), ctx); },
                                    i);
            } catch (DataError& e) {
                collect(problems, std::move(e));
            }
        }
        if (problems) throw std::move(*problems);
    }
    static void write(const List<T>& v, nlohmann::json& out) {
        fields::beginArray(out);
        for (const T& item : v)
            FieldTraits<T>::write(item, fields::pushBack(out));
    }
    static constexpr bool holdsReferences = FieldTraits<T>::holdsReferences;
    static void remap(List<T>& v, const Remap& r) {
        for (T& item : v)
            FieldTraits<T>::remap(item, r);
    }
};

}  // namespace croc
