#pragma once
// FrameStats: the real time of each drawn frame, for `croc play --stats`; InterfaceArea:
// how much of the window the interface shaded and cleared, in screens a frame.

#include <algorithm>
#include <vector>

namespace croc::app::window {

class FrameStats {
  public:
    FrameStats() { seconds_.reserve(1 << 16); }

    void add(double seconds) {
        if (seconds > 0) seconds_.push_back(seconds);
    }
    std::size_t count() const { return seconds_.size(); }
    // The median frame time's rate; 0 without frames.
    double medianFps() const { return rateAt(0.5); }
    // The rate of the frame time at this share of the sorted frame times: 0.5 the median,
    // 0.95 the rate that all but the slowest 5% of frames reach.
    double rateAt(double share) const {
        if (seconds_.empty()) return 0;
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        const auto n = sorted.size();
        const double pos = share * static_cast<double>(n - 1);
        const auto lo = static_cast<std::size_t>(pos);
        const std::size_t hi = std::min(lo + 1, n - 1);
        const double t = sorted[lo] + (sorted[hi] - sorted[lo]) * (pos - static_cast<double>(lo));
        return 1.0 / t;
    }

  private:
    std::vector<double> seconds_;
};

class InterfaceArea {
  public:
    void add(double shaded, double cleared) {
        shaded_ += shaded;
        cleared_ += cleared;
        ++frames_;
    }
    double shadedPerFrame() const { return frames_ > 0 ? shaded_ / static_cast<double>(frames_) : 0; }
    double clearedPerFrame() const { return frames_ > 0 ? cleared_ / static_cast<double>(frames_) : 0; }

  private:
    double shaded_ = 0;
    double cleared_ = 0;
    long frames_ = 0;
};

}  // namespace croc::app::window
