#pragma once
// The run's log. Game lines are kept exactly as the game wrote them; engine
// lines (faults caught at dispatch, file problems, notices) are kept apart so a
// test can tell the two kinds. When an echo stream is set every line is printed
// as it happens; the log keeps only the most recent lines (a bounded history, so
// a long session that logs every frame does not grow without end) and counts
// the ones it let go.

#include <cstddef>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>

namespace croc {

enum class LogKind { Game, Engine };

struct LogEntry {
    LogKind kind;
    std::string text;
};

class Log {
  public:
    static constexpr std::size_t defaultCapacity = 10000;

    void game(std::string line);
    void engine(std::string line);

    // The kept lines, oldest first.
    const std::deque<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;  // any kept entry equal to text
    std::size_t count(std::string_view text) const;
    std::size_t engineCount() const;
    void clear() { entries_.clear(); }

    // How many lines are kept; older ones are dropped (and counted) as new ones come.
    void setCapacity(std::size_t lines);
    std::size_t capacity() const { return capacity_; }
    std::size_t dropped() const { return dropped_; }

    // Engine lines are printed with this prefix so they stand out from the game's own.
    static constexpr std::string_view enginePrefix = "[engine] ";
    void setEcho(std::FILE* out) { echo_ = out; }

  private:
    void add(LogKind kind, std::string line);
    void trim();

    std::deque<LogEntry> entries_;
    std::size_t capacity_ = defaultCapacity;
    std::size_t dropped_ = 0;
    std::FILE* echo_ = nullptr;
};

}  // namespace croc
