#pragma once
// Helpers for the readers of asset sections: a section is an object of named
// entries, { "click": { "length": 0.3 }, ... }. Readers throw DataError with a
// path relative to the section ("/click/length"); the scene reader prefixes
// "/assets/<section>".

#include <functional>
#include <initializer_list>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"

namespace croc {

class ReadContext;

namespace assets {

// Calls `one(name, entry)` for every entry. A problem in one entry does not stop
// the others: each good entry is kept, and every problem is thrown at the end (the
// first, carrying the others).
void readEntries(const nlohmann::json& section,
                 const std::function<void(const std::string& name, const nlohmann::json& entry)>& one);

// Throws unless `j` is an object whose keys are all among `keys`.
void allowOnly(const nlohmann::json& j, std::initializer_list<std::string_view> keys);

bool has(const nlohmann::json& j, std::string_view key);
const nlohmann::json& at(const nlohmann::json& j, std::string_view key);

// Reads j[key] into v when it is there (true), prefixing an error's path with "/key".
bool optional(const nlohmann::json& j, std::string_view key, bool& v, ReadContext& ctx);
bool optional(const nlohmann::json& j, std::string_view key, int& v, ReadContext& ctx);
bool optional(const nlohmann::json& j, std::string_view key, float& v, ReadContext& ctx);
bool optional(const nlohmann::json& j, std::string_view key, std::string& v, ReadContext& ctx);
bool optional(const nlohmann::json& j, std::string_view key, Vec3& v, ReadContext& ctx);
bool optional(const nlohmann::json& j, std::string_view key, Color& v, ReadContext& ctx);
// The same, but a missing key is an error.
void required(const nlohmann::json& j, std::string_view key, float& v, ReadContext& ctx);
void required(const nlohmann::json& j, std::string_view key, std::string& v, ReadContext& ctx);

// Runs f, prefixing the path of any DataError it throws.
void within(const std::string& prefix, const std::function<void()>& f);

}  // namespace assets
}  // namespace croc
