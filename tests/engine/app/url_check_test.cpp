// Which links the game may hand to the system's opener.
#include <gtest/gtest.h>

#include <string>

#include "engine/app/url_check.hpp"

namespace croc {
namespace {

struct UrlCase {
    // A std::string, not a char pointer, so that a case can hold a zero byte inside its text.
    std::string url;
    bool accepted;
};

// GoogleTest prints a case through this operator. Control characters are escaped, so a link with a
// line break stays on one line of the test's output.
std::ostream& operator<<(std::ostream& out, const UrlCase& c) {
    return out << '"' << printable(c.url) << '"';
}

class UrlCheck : public ::testing::TestWithParam<UrlCase> {};

TEST_P(UrlCheck, AcceptsOnlyWellFormedWebLinks) {
    // The result is empty for an accepted link and otherwise holds the reason, which is shown if
    // the outcome is not the expected one.
    auto problem = urlProblem(GetParam().url);
    EXPECT_EQ(!problem.has_value(), GetParam().accepted) << (problem ? *problem : "accepted");
}

// The length cases sit on either side of the limit: the prefix is 14 characters, so 2048 - 14 more
// make exactly 2048, accepted, and 2048 - 13 make 2049, refused. Ports 0 and 65536 are the first
// values outside 1..65535. The same `;` and `$()` that a path may contain are refused in the host.
// The length 21 in the zero-byte case takes the 20 characters before it and the zero byte itself,
// which a plain literal would lose.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlCheck,
    ::testing::Values(
        // Accepted: the store and privacy pages, ports, queries, fragments; the scheme in any case.
        UrlCase{"https://play.example.com/store/apps/details?id=com.example.croc&hl=en", true},
        UrlCase{"http://example.com", true}, UrlCase{"https://example.com/", true},
        UrlCase{"https://sites.example.org/view/privacy-policy#top", true},
        UrlCase{"https://localhost:8080/a", true}, UrlCase{"https://example.com?q=1", true},
        UrlCase{"HTTP://EXAMPLE.COM/", true}, UrlCase{"Https://example.com", true},
        // No shell runs, so `;` and `$()` in a path are plain characters.
        UrlCase{"https://example.com/a;b", true}, UrlCase{"https://example.com/$(id)", true},
        UrlCase{std::string("https://e.com/") + std::string(2048 - 14, 'a'), true},
        // Refused.
        UrlCase{"", false}, UrlCase{"example.com", false}, UrlCase{"ftp://example.com", false},
        UrlCase{"file:///etc/passwd", false}, UrlCase{"javascript:alert(1)", false},
        UrlCase{"mailto:a@example.com", false}, UrlCase{"https://", false}, UrlCase{"https:///path", false},
        UrlCase{"https://exa mple.com", false}, UrlCase{"https://example.com/a b", false},
        UrlCase{"https://example.com/\"x\"", false}, UrlCase{"https://example.com/'x'", false},
        UrlCase{"https://example.com/`id`", false}, UrlCase{"https://example.com/a\\b", false},
        UrlCase{"https://example.com/a\nb", false}, UrlCase{"https://example.com/\r", false},
        UrlCase{"https://example.com/\t", false}, UrlCase{std::string("https://example.com/\0x", 21), false},
        UrlCase{"https://example.com;rm -rf /", false}, UrlCase{"https://$(id).com", false},
        UrlCase{"https://user@example.com", false}, UrlCase{"https://-x.com", false},
        UrlCase{"https://a..com", false}, UrlCase{"https://[::1]/", false},
        UrlCase{"https://example.com:0/", false}, UrlCase{"https://example.com:65536", false},
        UrlCase{"https://example.com:/", false}, UrlCase{"https://example.com:80a", false},
        UrlCase{"https://ex\xc3\xa4mple.com", false}, UrlCase{"https://example.com/\xc3\xa4", false},
        UrlCase{" https://example.com", false}, UrlCase{"https://example.com/\x7f", false},
        UrlCase{std::string("https://e.com/") + std::string(2048 - 13, 'a'), false}));

// Control characters become \x and two hex digits, so a line break, 10, is written \x0a.
TEST(Printable, EscapesControlsAndCutsLongTexts) {
    EXPECT_EQ(printable("a\nb\x01"), "a\\x0ab\\x01");
    // The limit counts the characters kept, not the dots: 10 of the 300 remain and "..." follows,
    // 13 in all.
    EXPECT_EQ(printable(std::string(300, 'x'), 10), std::string(10, 'x') + "...");
}

}  // namespace
}  // namespace croc
