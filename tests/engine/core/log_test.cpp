#include "engine/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace croc::test {
namespace {

std::vector<std::string> texts(const Log& log) {
    std::vector<std::string> out;
    for (const auto& e : log.entries())
        out.push_back(e.text);
    return out;
}

TEST(Log, KeepsTheLatestLinesCountsTheDroppedOnesAndStillPrintsEveryLine) {
    std::FILE* echo = std::tmpfile();
    ASSERT_NE(echo, nullptr);
    Log log;
    log.setEcho(echo);
    log.setCapacity(3);
    for (int i = 1; i <= 4; ++i)
        log.game("line " + std::to_string(i));
    log.engine("fault");
    EXPECT_THAT(texts(log), ::testing::ElementsAre("line 3", "line 4", "fault"));
    EXPECT_EQ(log.dropped(), 2u);
    EXPECT_FALSE(log.contains("line 1"));
    EXPECT_TRUE(log.contains("line 4"));
    EXPECT_EQ(log.engineCount(), 1u);

    std::rewind(echo);
    std::string printed;
    for (int c = std::fgetc(echo); c != EOF; c = std::fgetc(echo))
        printed.push_back(static_cast<char>(c));
    std::fclose(echo);
    EXPECT_EQ(printed, "line 1\nline 2\nline 3\nline 4\n[engine] fault\n");

    log.setCapacity(1);  // shrinking drops at once
    EXPECT_THAT(texts(log), ::testing::ElementsAre("fault"));
    EXPECT_EQ(log.dropped(), 4u);
}

}  // namespace
}  // namespace croc::test
