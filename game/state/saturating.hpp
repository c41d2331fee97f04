#pragma once
// Arithmetic on stored numbers that stops at int's ends instead of wrapping round,
// so a key near its limit is never saved as a number of the other sign. Results in
// range are exact.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace croc::game {

constexpr int saturated(std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

constexpr int addSaturated(int a, int b) {
    return saturated(std::int64_t{a} + b);
}

constexpr int mulSaturated(int a, int b) {
    return saturated(std::int64_t{a} * b);
}

}  // namespace croc::game
