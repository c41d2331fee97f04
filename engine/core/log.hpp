#pragma once
// The run's log. Game lines are kept exactly as the game wrote them; engine
// lines (faults caught at dispatch, file problems, notices) are kept apart so a
// test can tell the two kinds. Every entry is kept for tests and, when an echo
// stream is set, printed as it happens.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace croc {

enum class LogKind { Game, Engine };

struct LogEntry {
    LogKind kind;
    std::string text;
};

class Log {
public:
    void game(std::string line);
    void engine(std::string line);

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view text) const;  // any entry equal to text
    std::size_t count(std::string_view text) const;
    std::size_t engineCount() const;
    void clear() { entries_.clear(); }

    // Engine lines are printed with this prefix so they stand out from the game's own.
    static constexpr std::string_view enginePrefix = "[engine] ";
    void setEcho(std::FILE* out) { echo_ = out; }

private:
    void add(LogKind kind, std::string line);

    std::vector<LogEntry> entries_;
    std::FILE* echo_ = nullptr;
};

}  // namespace croc
