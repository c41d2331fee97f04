/*
 * Tests a log that keeps a bounded number of recent lines, echoes lines to a stream and folds
 * repeated engine lines into counts. The tests move the log's time by hand through setTime, so
 * folding by the second gives the same result on every run. Some compare the exact text that
 * reached a temporary file, including what the log writes when it is destroyed. Others look at the
 * kept entries and the counters, which must go on counting lines that were folded or dropped.
 */
#include "engine/core/log.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace croc::test {
namespace {

// Lists the kept texts, oldest first. They carry no "[engine]" mark, which appears only in the
// echo.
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

    // A stream that was written to must be repositioned before it is read, and the reading has to
    // start from the top.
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

// Returns everything the log echoes while used and while being destroyed. The inner scope ends the
// log before the file is read and closed, so its last output still has an open stream and is part
// of the result.
std::string printedBy(const std::function<void(Log&)>& use) {
    std::FILE* echo = std::tmpfile();
    {
        Log log;
        log.setEcho(echo);
        use(log);
    }  // counts still pending are printed at the end
    std::rewind(echo);
    std::string printed;
    for (int c = std::fgetc(echo); c != EOF; c = std::fgetc(echo))
        printed.push_back(static_cast<char>(c));
    std::fclose(echo);
    return printed;
}

// Logs `line` once a frame at 60 frames a second for `seconds` of world time.
void everyFrame(Log& log, const std::string& line, double from, double seconds) {
    // Half a second gives 30 lines, the last of them at 29/60 after `from`, so the end time itself
    // is not reached.
    for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
        log.setTime(from + frame / 60.0);
        log.engine(line);
    }
}

// The name becomes part of the gtest name, so it must be unique and hold only letters, digits and
// underscores.
struct RepeatCase {
    const char* name;
    std::function<void(Log&)> use;
    const char* printed;
};

class LogRepeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(LogRepeats, RepeatedEngineLinesAreCountedNotRepeated) {
    EXPECT_EQ(printedBy(GetParam().use), GetParam().printed);
}

// In the three-second case 180 lines become 1 shown, then counts of 59, 60 and 60. The first count
// falls due at second 1 and covers frames 1 to 59; the last is still pending when the log is
// destroyed.
INSTANTIATE_TEST_SUITE_P(
    Log, LogRepeats,
    ::testing::Values(
        RepeatCase{"EveryFrameForThreeSeconds", [](Log& log) { everyFrame(log, "fault", 0, 3); },
                   "[engine] fault\n[engine] fault (59 more times)\n[engine] fault (60 more times)\n"
                   "[engine] fault (60 more times)\n"},
        RepeatCase{"TwoFaultsInterleaved",
                   [](Log& log) {
                       // Each fault keeps its own count although the other comes between its
                       // repeats: 1 + 59 + 30 = 90 lines apiece.
                       for (int frame = 0; frame < 90; ++frame) {
                           log.setTime(frame / 60.0);
                           log.engine("a");
                           log.engine("b");
                       }
                   },
                   "[engine] a\n[engine] b\n[engine] a (59 more times)\n[engine] b (59 more times)\n"
                   "[engine] a (30 more times)\n[engine] b (30 more times)\n"},
        RepeatCase{"GameLinesAreNeverFolded",
                   [](Log& log) {
                       log.game("hello");
                       log.game("hello");
                   },
                   "hello\nhello\n"},
        RepeatCase{"ACountIsWrittenOnceItIsDueEvenWhenTheFaultStops",
                   [](Log& log) {
                       everyFrame(log, "fault", 0, 0.5);
                       // Of the 30 faults 29 are still uncounted in the echo. Moving past one
                       // second makes them due, and they must appear before the next line.
                       log.setTime(1.2);
                       log.engine("other");
                   },
                   "[engine] fault\n[engine] fault (29 more times)\n[engine] other\n"},
        RepeatCase{"ALineBackAfterAQuietSecondIsShownAsNew",
                   [](Log& log) {
                       log.engine("fault");
                       // Nothing is pending after the single fault, so its return is printed in
                       // full, not as "1 more times".
                       log.setTime(5);
                       log.engine("fault");
                   },
                   "[engine] fault\n[engine] fault\n"},
        RepeatCase{"TimeStandingStillStillCountsInBatches",
                   [](Log& log) {
                       // The bound is inclusive: one line is shown and repeatBatch more are
                       // counted. The time is never moved, so no second passes to make a count
                       // due.
                       for (std::size_t i = 0; i <= Log::repeatBatch; ++i)
                           log.engine("fault");
                   },
                   "[engine] fault\n[engine] fault (1000 more times)\n"}),
    [](const ::testing::TestParamInfo<RepeatCase>& tested) { return std::string(tested.param.name); });

TEST(Log, FoldedRepeatsStillCountAndMatch) {
    Log log;
    log.setCapacity(5);
    everyFrame(log, "fault", 0, 100);  // 6,000 lines
    log.game("after");
    EXPECT_LE(log.entries().size(), 5u);
    EXPECT_TRUE(log.contains("fault"));  // the count lines carry the text, so `expect log` still finds it
    EXPECT_GT(log.dropped(), 0u);
    EXPECT_EQ(log.count("after"), 1u);
    // Every kept line of the fault, plus the ones still pending, since the ring let older ones go.
    std::size_t kept = 0;
    // An entry with repeats stands for that many lines, while a first showing has none and stands
    // for one.
    for (const auto& e : log.entries())
        kept += e.text == "fault" ? (e.repeats > 0 ? e.repeats : 1) : 0;
    EXPECT_GE(log.count("fault"), kept);
    // The one other line, "after", is a game line, so the engine lines are exactly the faults.
    EXPECT_EQ(log.engineCount(), log.count("fault"));

    Log fresh;
    fresh.engine("x");
    fresh.engine("x");
    fresh.engine("x");
    // The two repeats are not yet written as a count line, but they are already part of both
    // totals.
    EXPECT_EQ(fresh.entries().size(), 1u);
    EXPECT_EQ(fresh.count("x"), 3u);
    EXPECT_EQ(fresh.engineCount(), 3u);
    fresh.clear();
    EXPECT_EQ(fresh.count("x"), 0u);
    fresh.engine("x");
    EXPECT_EQ(fresh.entries().size(), 1u);  // new again after a clear
}

TEST(Log, ManyDistinctLinesStayBounded) {
    Log log;
    // Twice trackedLines different texts go round five times, so each one returns only after more
    // others than that limit.
    for (int i = 0; i < 10 * static_cast<int>(Log::trackedLines); ++i) {
        log.engine("line " + std::to_string(i % (2 * Log::trackedLines)));
    }
    // Every line is kept or counted: none is lost from the counts.
    EXPECT_EQ(log.engineCount(), 10 * Log::trackedLines);
}

}  // namespace
}  // namespace croc::test
