#include "engine/time/clock.hpp"

#include <cmath>

namespace croc {

int Clock::beginFrame(double dt) {
    double scaled = dt * timeScale_;
    unscaledDeltaTime_ = static_cast<float>(dt);
    deltaTime_ = static_cast<float>(scaled);
    unscaledTime_ += dt;
    time_ += scaled;
    ++frameCount_;

    fixedAccumulator_ += scaled;
    // A tiny epsilon keeps 0.02 + 0.02 + ... from missing a step to rounding.
    int steps = static_cast<int>(std::floor((fixedAccumulator_ + 1e-9) / fixedStep));
    const int maxSteps = static_cast<int>(maxStepsTime / fixedStep);
    if (steps > maxSteps) {
        steps = maxSteps;
        fixedAccumulator_ = 0;  // a long stall is dropped rather than caught up
    } else {
        fixedAccumulator_ -= steps * fixedStep;
        if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
    }
    return steps;
}

}  // namespace croc
