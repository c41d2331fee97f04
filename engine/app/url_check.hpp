#pragma once
// What a web link must look like before the game hands it to the system's
// opener: http or https (the scheme in any case), a host of letters, digits,
// dots and hyphens, an optional port, then an optional path, query or
// fragment of printable ASCII without spaces, quotes, backslashes or
// backticks; 2048 characters at most. Links are never passed through a
// shell, so characters such as `;` or `$` are harmless in a path.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace croc {

inline constexpr std::size_t maxUrlLength = 2048;

// Nothing when `url` may be opened, or why not.
std::optional<std::string> urlProblem(std::string_view url);

// `text` fit for one log line: control and non-ASCII bytes as \xNN, cut to `limit` characters.
std::string printable(std::string_view text, std::size_t limit = 200);

}  // namespace croc
