#pragma once
// "name[2]": a name with an optional index, as scene paths ("a/b[2]/c"), field
// references ("civls[5]") and scripts write them.

#include <charconv>
#include <optional>
#include <string_view>

namespace croc {

struct IndexedName {
    std::string_view name;
    int index = -1;  // -1: no index written
};

// "civls[5]" -> {"civls", 5}; "civls" -> {"civls", -1}; a malformed or negative
// index ("a[x]", "a[-1]", "a[") -> nothing.
inline std::optional<IndexedName> parseIndexedName(std::string_view text) {
    auto open = text.find('[');
    if (open == std::string_view::npos) return IndexedName{text, -1};
    if (text.back() != ']' || open + 2 > text.size() - 1) return std::nullopt;
    int n = 0;
    const char* last = text.data() + text.size() - 1;
    auto [p, ec] = std::from_chars(text.data() + open + 1, last, n);
    if (ec != std::errc() || p != last || n < 0) return std::nullopt;
    return IndexedName{text.substr(0, open), n};
}

}  // namespace croc
