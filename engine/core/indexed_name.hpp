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

// "civls[5]" -> {"civls", 5}; "civls" -> {"civls", -1}; a malformed, negative or
// out-of-range index ("a[x]", "a[-1]", "a[", "a[1e10]", "a[99999999999]") -> nothing.
inline std::optional<IndexedName> parseIndexedName(std::string_view text) {
    const auto open = text.find('[');
    if (open == std::string_view::npos) return IndexedName{text, -1};
    if (!text.ends_with(']')) return std::nullopt;
    // The digits between the brackets, found by index before any pointer is formed.
    const std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int n = 0;
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || p != digits.data() + digits.size()) return std::nullopt;
    return IndexedName{text.substr(0, open), n};
}

}  // namespace croc
