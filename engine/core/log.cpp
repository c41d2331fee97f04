/*
 * Turns game and engine lines into a bounded list of entries, echoing each one as it is added.
 * Game lines go straight to add(), while engine lines first pass through a map keyed by text that
 * holds back repeats as pending counts. Those counts become entries when a batch fills, when
 * setTime() finds one due, when the map is full, or at destruction. pending_ must stay the sum of
 * the pending counts in the map.
 */
#include "engine/core/log.hpp"

#include <algorithm>
#include <limits>
#include <numeric>

namespace croc {

namespace {
constexpr double never = std::numeric_limits<double>::infinity();

std::size_t lines(const LogEntry& e) {
    return e.repeats > 0 ? e.repeats : 1;
}
}  // namespace

Log::~Log() {
    writeDueCounts(true);
}

void Log::game(std::string line) {
    add(LogKind::Game, std::move(line));
}

void Log::engine(std::string line) {
    auto it = repeats_.find(line);
    if (it == repeats_.end()) {
        // A full map is flushed before it is emptied, so no count is lost; a line seen before is
        // then shown in full again.
        if (repeats_.size() >= trackedLines) {
            writeDueCounts(true);
            repeats_.clear();
        }
        repeats_.emplace(line, Repeats{now_, 0});
        add(LogKind::Engine, std::move(line));
        return;
    }
    Repeats& r = it->second;
    const bool quietForAWhile = now_ - r.shownAt >= repeatInterval;
    if (r.pending == 0 && quietForAWhile) {
        r.shownAt = now_;
        add(LogKind::Engine, std::move(line));
        return;
    }
    ++r.pending;
    ++pending_;
    if (quietForAWhile || r.pending >= repeatBatch) {
        writeCount(it);
    } else {
        // Only a lower bound: writeCount() does not raise it, so an early value costs one extra
        // scan, which recomputes it.
        nextDue_ = std::min(nextDue_, r.shownAt + repeatInterval);
    }
}

void Log::setTime(double seconds) {
    now_ = seconds;
    if (pending_ > 0 && now_ >= nextDue_) writeDueCounts(false);
}

void Log::writeCount(RepeatMap::iterator it) {
    Repeats& r = it->second;
    pending_ -= r.pending;
    const std::size_t repeats = r.pending;
    r.pending = 0;
    r.shownAt = now_;
    add(LogKind::Engine, it->first, repeats);
}

void Log::writeDueCounts(bool all) {
    nextDue_ = never;
    // Stops as soon as no repeats remain anywhere.
    for (auto it = repeats_.begin(); it != repeats_.end() && pending_ > 0; ++it) {
        if (it->second.pending == 0) continue;
        if (all || now_ - it->second.shownAt >= repeatInterval) {
            writeCount(it);
        } else {
            nextDue_ = std::min(nextDue_, it->second.shownAt + repeatInterval);
        }
    }
}

void Log::add(LogKind kind, std::string line, std::size_t repeats) {
    if (echo_ != nullptr) {
        if (kind == LogKind::Engine) std::fputs(enginePrefix.data(), echo_);
        std::fputs(line.c_str(), echo_);
        if (repeats > 0) std::fprintf(echo_, " (%zu more times)", repeats);
        std::fputc('\n', echo_);
        std::fflush(echo_);
    }
    entries_.push_back({kind, std::move(line), repeats});
    trim();
}

void Log::clear() {
    entries_.clear();
    repeats_.clear();
    pending_ = 0;
    nextDue_ = never;
}

void Log::setCapacity(std::size_t lines) {
    capacity_ = lines > 0 ? lines : 1;
    trim();
}

void Log::trim() {
    while (entries_.size() > capacity_) {
        entries_.pop_front();
        ++dropped_;
    }
}

bool Log::contains(std::string_view text) const {
    return count(text) > 0;
}

std::size_t Log::count(std::string_view text) const {
    std::size_t n = 0;
    for (const LogEntry& e : entries_) {
        if (e.text == text) n += lines(e);
    }
    // Five equal engine lines at one time give one entry and four pending, so 5.
    if (const auto it = repeats_.find(text); it != repeats_.end()) n += it->second.pending;
    return n;
}

std::size_t Log::engineCount() const {
    // Starts from pending_ because only engine lines are ever held back.
    return std::accumulate(entries_.begin(), entries_.end(), pending_, [](std::size_t n, const LogEntry& e) {
        return e.kind == LogKind::Engine ? n + lines(e) : n;
    });
}

}  // namespace croc
