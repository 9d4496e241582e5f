#pragma once
// Frame time as the game sees it. Game code never reads a clock, only this.
#include <cstdint>

namespace sp {

class Time {
  public:
    // Scaled frame time; inside fixed_update it is the fixed step, as game code expects.
    float delta_time() const { return in_fixed_step_ ? fixed_delta_time_ : delta_time_; }
    float unscaled_delta_time() const { return unscaled_delta_time_; }
    float smooth_delta_time() const { return smooth_delta_time_; }
    float time() const { return static_cast<float>(time_); }
    float unscaled_time() const { return static_cast<float>(unscaled_time_); }
    float time_since_level_load() const { return static_cast<float>(time() - level_load_time_); }
    float realtime_since_startup() const { return static_cast<float>(unscaled_time_); }
    float fixed_delta_time() const { return fixed_delta_time_; }
    float maximum_delta_time() const { return maximum_delta_time_; }
    float time_scale() const { return time_scale_; }
    int frame_count() const { return static_cast<int>(frame_count_); }
    bool in_fixed_step() const { return in_fixed_step_; }

    // Negative or non-finite scales are ignored; 0 freezes scaled time.
    void set_time_scale(float scale);
    void set_fixed_delta_time(float dt);
    void set_maximum_delta_time(float dt);

    // Precise clocks for the engine's own timers and routines.
    double time_precise() const { return time_; }
    double unscaled_time_precise() const { return unscaled_time_; }
    uint64_t frame() const { return frame_count_; }
    uint64_t fixed_step_count() const { return fixed_step_count_; }

  private:
    friend class Engine;
    friend class SceneManager;

    void begin_frame(float real_dt);
    // Runs whole fixed steps due this frame; returns how many to run.
    int take_fixed_steps();
    void begin_fixed_step();
    void end_fixed_step();
    void mark_level_loaded() { level_load_time_ = time_; }

    float delta_time_ = 0.0f;
    float unscaled_delta_time_ = 0.0f;
    float smooth_delta_time_ = 1.0f / 60.0f;
    float fixed_delta_time_ = 0.02f;
    float maximum_delta_time_ = 1.0f / 3.0f;
    float time_scale_ = 1.0f;
    double time_ = 0.0;
    double unscaled_time_ = 0.0;
    double level_load_time_ = 0.0;
    double fixed_accumulator_ = 0.0;
    uint64_t frame_count_ = 0;
    uint64_t fixed_step_count_ = 0;
    bool in_fixed_step_ = false;
};

}  // namespace sp
