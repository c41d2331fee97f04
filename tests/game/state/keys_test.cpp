/*
 * Checks a table of environment and level pairs against the star key each must give, with an empty
 * key for a pair out of range.
 */
#include <gtest/gtest.h>

#include "game/state/keys.hpp"

namespace croc::game::test {
namespace {

TEST(StarKeys, FixedNamesForLevelsOneToTenOfEachEnvironment) {
    struct Case {
        int env, level;
        std::string_view key;
    };
    // Environment 2 puts a 1 after the level, so level 9 gives L91Star. Its L11Star cannot clash
    // with environment 1, which stops at 10.
    const Case cases[] = {{1, 1, "L1Star"},  {1, 2, "L2Star"},    {1, 10, "L10Star"}, {2, 1, "L11Star"},
                          {2, 9, "L91Star"}, {2, 10, "L101Star"}, {1, 0, ""},         {1, 11, ""},
                          {2, -1, ""},       {3, 5, ""},          {0, 1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(keys::starKey(c.env, c.level), c.key) << "env " << c.env << " level " << c.level;
}

}  // namespace
}  // namespace croc::game::test
