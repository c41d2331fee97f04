/*
 * Reads an element's text as a whole number. parseWholeNumber() trims the ends, deals with a plus
 * sign and leaves the digits to std::from_chars. tryInt() hands on its empty result, while asInt()
 * turns that into a ParseFault.
 */
#include "engine/ui/text.hpp"

#include <fmt/format.h>

#include <charconv>

#include "engine/core/errors.hpp"
#include "engine/scene/scene_object.hpp"

namespace croc {

void Text::describe(TypeBuilder<Text>& t) {
    t.inherit<UiElement>();
    t.field("text", &Text::text_).field("fontSize", &Text::fontSize_);
}

std::optional<int> parseWholeNumber(std::string_view text) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && space(text[begin]))
        ++begin;
    while (end > begin && space(text[end - 1]))
        --end;
    std::string_view s = text.substr(begin, end - begin);
    // from_chars takes a '-' but not a '+'; a sign alone or a doubled sign is no number.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        // Without this, "+-5" would reach from_chars as "-5" and be accepted.
        if (!s.empty() && s.front() == '-') return std::nullopt;
    }
    if (s.empty()) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // `ec` reports missing digits or a number too large for int; `p` short of the end means
    // leftovers, as in "12a".
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<int> Text::tryInt() const {
    return parseWholeNumber(text_);
}

int Text::asInt() const {
    if (auto v = tryInt()) return *v;
    throw ParseFault(fmt::format("the text of '{}' is \"{}\", not a whole number", object().path(), text_),
                     this);
}

}  // namespace croc
