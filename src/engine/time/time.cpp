/*
 * Turns raw frame durations into scaled and unscaled clocks and a number of fixed steps.
 * begin_frame() feeds the accumulator that take_fixed_steps() draws from, so it has to run first;
 * begin_fixed_step() and end_fixed_step() then bracket a step and switch what delta_time()
 * returns.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <cmath>

namespace sp {

namespace {
// Accumulated float steps drift a hair below exact multiples; never lose a step to that.
constexpr double kStepEpsilon = 1e-7;
constexpr int kMaxFixedStepsPerFrame = 10;
}  // namespace

void Time::set_time_scale(float scale) {
    if (!std::isfinite(scale) || scale < 0.0f) return;
    time_scale_ = scale;
}

void Time::set_fixed_delta_time(float dt) {
    if (std::isfinite(dt) && dt > 0.0001f) fixed_delta_time_ = dt;
}

void Time::set_maximum_delta_time(float dt) {
    if (std::isfinite(dt) && dt > 0.0f) maximum_delta_time_ = dt;
}

void Time::begin_frame(float real_dt) {
    if (!std::isfinite(real_dt) || real_dt < 0.0f) real_dt = 0.0f;
    ++frame_count_;
    unscaled_delta_time_ = real_dt;
    // The cap applies before the scale: 0.5 s at scale 2 gives 1/3 * 2, about 0.67.
    delta_time_ = std::min(real_dt, maximum_delta_time_) * time_scale_;
    unscaled_time_ += real_dt;
    time_ += delta_time_;
    fixed_accumulator_ += delta_time_;
    if (delta_time_ > 0.0f) smooth_delta_time_ += (delta_time_ - smooth_delta_time_) * 0.2f;
}

int Time::take_fixed_steps() {
    int steps = 0;
    while (fixed_accumulator_ + kStepEpsilon >= fixed_delta_time_ &&
           steps < kMaxFixedStepsPerFrame) {
        fixed_accumulator_ -= fixed_delta_time_;
        ++steps;
    }
    // At the cap the backlog is dropped: 1/3 s in 0.02 s steps runs 10 of 16 and discards about
    // 0.13 s.
    if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = std::min(fixed_accumulator_, 0.0);
    return steps;
}

void Time::begin_fixed_step() {
    in_fixed_step_ = true;
    ++fixed_step_count_;
}

void Time::end_fixed_step() {
    in_fixed_step_ = false;
}

}  // namespace sp
