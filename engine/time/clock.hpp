#pragma once
// Frame time, game time and the time scale. Game time advances by the
// unscaled frame time times the scale; physics runs in fixed steps of game
// time. Delayed calls and sequences run on game time unless they say otherwise.

#include <cstdint>

namespace croc {

class Clock {
  public:
    static constexpr double fixedStep = 0.02;      // seconds of game time per physics step
    static constexpr double maxStepsTime = 0.333;  // at most this much physics per frame

    double frameTime() const { return frameTime_; }  // the unscaled time of one headless frame
    void setFrameTime(double seconds) { frameTime_ = seconds; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Inside an event: the scaled frame time, or the fixed step inside a physics step.
    float deltaTime() const { return inFixedStep_ ? static_cast<float>(fixedStep) : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }                  // game time since the World began
    double unscaledTime() const { return unscaledTime_; }  // real time since the World began
    std::int64_t frameCount() const { return frameCount_; }

    // Engine side: one frame of `dt` unscaled seconds begins; returns its fixed steps.
    int beginFrame(double dt);
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

  private:
    double frameTime_ = 1.0 / 60.0;
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace croc
