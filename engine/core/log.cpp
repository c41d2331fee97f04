#include "engine/core/log.hpp"

#include <algorithm>

namespace croc {

void Log::game(std::string line) {
    add(LogKind::Game, std::move(line));
}

void Log::engine(std::string line) {
    add(LogKind::Engine, std::move(line));
}

void Log::add(LogKind kind, std::string line) {
    if (echo_ != nullptr) {
        if (kind == LogKind::Engine) std::fputs(enginePrefix.data(), echo_);
        std::fputs(line.c_str(), echo_);
        std::fputc('\n', echo_);
        std::fflush(echo_);
    }
    entries_.push_back({kind, std::move(line)});
    trim();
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
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.text == text; }));
}

std::size_t Log::engineCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const LogEntry& e) { return e.kind == LogKind::Engine; }));
}

}  // namespace croc
