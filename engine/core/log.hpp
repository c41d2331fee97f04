#pragma once
// The run's log. Game lines are kept exactly as the game wrote them; engine
// lines (faults caught at dispatch, file problems, notices) are kept apart so a
// test can tell the two kinds. When an echo stream is set every line is printed
// as it happens; the log keeps only the most recent lines (a bounded history, so
// a long session that logs every frame does not grow without end) and counts
// the ones it let go. An engine line identical to one shown less than a second
// of world time ago is counted instead of repeated: its first occurrence is
// shown and kept, then a count line for its repeats at most once a second (or
// every `repeatBatch` repeats when time stands still), so a fault that recurs
// every frame costs a line a second.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <limits>
#include <map>
#include <string>
#include <string_view>

namespace croc {

enum class LogKind { Game, Engine };

struct LogEntry {
    LogKind kind;
    std::string text;
    std::size_t repeats = 0;  // a count line: this many more lines of `text` since it was last shown
};

class Log {
  public:
    static constexpr std::size_t defaultCapacity = 10000;
    static constexpr double repeatInterval = 1.0;     // seconds of world time between count lines
    static constexpr std::size_t repeatBatch = 1000;  // repeats that make a count line at once
    static constexpr std::size_t trackedLines = 256;  // distinct engine lines watched for repeats

    Log() = default;
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;
    ~Log();  // prints the counts still pending

    // The world's time, once a frame: count lines that are due are written.
    void setTime(double seconds);

    void game(std::string line);
    void engine(std::string line);

    // The kept lines, oldest first.
    const std::deque<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;  // any kept entry equal to text
    // How often `text` was logged, counting the repeats of kept lines (pending ones too).
    std::size_t count(std::string_view text) const;
    std::size_t engineCount() const;
    void clear();

    // How many lines are kept; older ones are dropped (and counted) as new ones come.
    void setCapacity(std::size_t lines);
    std::size_t capacity() const { return capacity_; }
    std::size_t dropped() const { return dropped_; }

    // Engine lines are printed with this prefix so they stand out from the game's own.
    static constexpr std::string_view enginePrefix = "[engine] ";
    void setEcho(std::FILE* out) { echo_ = out; }

  private:
    struct Repeats {
        double shownAt = 0;       // when the line or its last count line was written
        std::size_t pending = 0;  // repeats since
    };
    using RepeatMap = std::map<std::string, Repeats, std::less<>>;  // by text: counts come out in one order

    void add(LogKind kind, std::string line, std::size_t repeats = 0);
    void writeCount(RepeatMap::iterator it);
    void writeDueCounts(bool all);
    void trim();

    std::deque<LogEntry> entries_;
    RepeatMap repeats_;
    std::size_t pending_ = 0;  // repeats not yet in a count line, over every line
    double now_ = 0;
    double nextDue_ = std::numeric_limits<double>::infinity();  // no count is due before this time
    std::size_t capacity_ = defaultCapacity;
    std::size_t dropped_ = 0;
    std::FILE* echo_ = nullptr;
};

}  // namespace croc
