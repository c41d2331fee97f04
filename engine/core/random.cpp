/*
 * Draws from one shared engine, so call order decides each result.
 */
#include "engine/core/random.hpp"

namespace croc {

int Random::range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both ends, hence max - 1.
    return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    return std::uniform_real_distribution<float>(min, max)(engine_);
}

}  // namespace croc
