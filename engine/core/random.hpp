#pragma once
// The run's seeded random source: the same seed plays the same game.

#include <cstdint>
#include <random>

namespace croc {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }

    // Whole number in [min, max) (max excluded, as the game's ranges expect); min when max <= min.
    int range(int min, int max);
    // Number in [min, max].
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace croc
