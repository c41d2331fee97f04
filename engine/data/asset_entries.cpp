/*
 * Reads named JSON entries and their fields, reporting each fault with the path where it lies.
 * readEntries() hands each entry to a callback, which can read fields through optional() and
 * required(). These go through readIf(), which checks for the key and runs the field read inside
 * within(). Each within() level adds its own prefix as a DataError passes outwards, so the path is
 * built from the innermost key to the outermost.
 */
#include "engine/data/asset_entries.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/errors.hpp"
#include "engine/scene/field_traits.hpp"

namespace croc::assets {

void readEntries(const nlohmann::json& section,
                 const std::function<void(const std::string& name, const nlohmann::json& entry)>& one) {
    if (!section.is_object()) throw DataError("expected an object of named entries");
    std::optional<DataError> problems;
    for (const auto& item : section.items()) {
        const std::string& name = item.key();
        const nlohmann::json& entry = item.value();
        try {
            within(pointerTo(name), [&] {
                // Checked inside within() so that this error also carries the entry's name.
                if (!entry.is_object()) throw DataError("expected an object");
                one(name, entry);
            });
        } catch (DataError& e) {
            // Only a DataError is gathered here; an exception of another type ends the loop at
            // once.
            collect(problems, std::move(e));
        }
    }
    if (problems) throw std::move(*problems);
}

void allowOnly(const nlohmann::json& j, std::initializer_list<std::string_view> keys) {
    if (!j.is_object()) throw DataError("expected an object");
    std::optional<DataError> unknown;
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view k : keys)
            known = known || k == key;
        if (!known) collect(unknown, DataError(fmt::format("unknown field '{}'", key), pointerTo(key)));
    }
    if (unknown) throw std::move(*unknown);
}

bool has(const nlohmann::json& j, std::string_view key) {
    return j.is_object() && j.contains(key);
}

const nlohmann::json& at(const nlohmann::json& j, std::string_view key) {
    // Throws the JSON library's own exception when the key is missing, so readIf() calls has()
    // first.
    return j.at(std::string(key));
}

void within(const std::string& prefix, const std::function<void()>& f) {
    try {
        f();
    } catch (DataError& e) {
        // The error is caught by reference, so the rethrown object keeps the longer path:
        // "/length" inside "/click" becomes "/click/length".
        e.prependPath(prefix);
        throw;
    }
}

namespace {
template <class T>
bool readIf(const nlohmann::json& j, std::string_view key, T& v, ReadContext& ctx) {
    // A missing key, or a j that is not an object, leaves v untouched, so a default set by the
    // caller stands.
    if (!has(j, key)) return false;
    within(pointerTo(key), [&] { fields::read(v, at(j, key), ctx); });
    return true;
}

template <class T>
void readRequired(const nlohmann::json& j, std::string_view key, T& v, ReadContext& ctx) {
    // Thrown outside within(), so the path points to the object lacking the key and the message
    // names the key.
    if (!readIf(j, key, v, ctx)) throw DataError(fmt::format("needs \"{}\"", key));
}
}  // namespace

bool optional(const nlohmann::json& j, std::string_view key, bool& v, ReadContext& ctx) {
    return readIf(j, key, v, ctx);
}
bool optional(const nlohmann::json& j, std::string_view key, int& v, ReadContext& ctx) {
    return readIf(j, key, v, ctx);
}
bool optional(const nlohmann::json& j, std::string_view key, float& v, ReadContext& ctx) {
    return readIf(j, key, v, ctx);
}
bool optional(const nlohmann::json& j, std::string_view key, std::string& v, ReadContext& ctx) {
    return readIf(j, key, v, ctx);
}
bool optional(const nlohmann::json& j, std::string_view key, Vec3& v, ReadContext& ctx) {
    return readIf(j, key, v, ctx);
}
bool optional(const nlohmann::json& j, std::string_view key, Color& v, ReadContext& ctx) {
    return readIf(j, key, v, ctx);
}
void required(const nlohmann::json& j, std::string_view key, float& v, ReadContext& ctx) {
    readRequired(j, key, v, ctx);
}
void required(const nlohmann::json& j, std::string_view key, std::string& v, ReadContext& ctx) {
    readRequired(j, key, v, ctx);
}

}  // namespace croc::assets
