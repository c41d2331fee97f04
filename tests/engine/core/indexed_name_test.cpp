/*
 * Runs parseIndexedName over a table of texts, checking that it splits a name from an optional
 * bracketed index and gives nothing back for a malformed one.
 */
#include "engine/core/indexed_name.hpp"

#include <gtest/gtest.h>

namespace croc::test {
namespace {

// For a text that must be refused, name and index are placeholders and are not compared.
struct Case {
    const char* text;
    bool parses;
    const char* name;
    int index;
};

// An index of -1 means no brackets were written, which keeps "civls" apart from "civls[0]". A
// stray "]" is part of the name, but a "[" must open a complete index of digits at the end. The
// largest int, 2147483647, is accepted and one more is refused, not wrapped.
TEST(IndexedName, ReadsNameAndIndexAndRefusesMalformedOnes) {
    const Case cases[] = {
        {"civls", true, "civls", -1},
        {"civls[5]", true, "civls", 5},
        {"a[0]", true, "a", 0},
        {"a[12]", true, "a", 12},
        {"a[x]", false, "", 0},
        {"a[-1]", false, "", 0},
        {"a[", false, "", 0},
        {"a[]", false, "", 0},
        {"a[1]b", false, "", 0},
        {"a[1", false, "", 0},
        {"", true, "", -1},
        {"a[1e10]", false, "", 0},
        {"a[2147483647]", true, "a", 2147483647},
        {"a[2147483648]", false, "", 0},
        {"a[99999999999]", false, "", 0},
        {"a[+1]", false, "", 0},
        {"a[ 1]", false, "", 0},
        {"ab]", true, "ab]", -1},
        {"[", false, "", 0},
        {"[]", false, "", 0},
        {"]", true, "]", -1},
        {"a[1][2]", false, "", 0},
        {"[3]", true, "", 3},
    };
    for (const Case& c : cases) {
        auto parsed = parseIndexedName(c.text);
        ASSERT_EQ(parsed.has_value(), c.parses) << c.text;
        // A refused text ends here, since reading through an empty optional is undefined.
        if (!parsed) continue;
        EXPECT_EQ(parsed->name, c.name) << c.text;
        EXPECT_EQ(parsed->index, c.index) << c.text;
    }
}

}  // namespace
}  // namespace croc::test
