/*
 * Sets up the engine's parts, makes the engine the current one, and drives its frames. Each frame
 * first catches up on fixed steps, then runs the active scene's phases, and only at the end
 * applies a pending scene load and flushes the store.
 */
#include "engine/core/engine.h"

#include <cstdlib>

namespace sp {

namespace {
Engine* current_engine = nullptr;
}

[[noreturn]] void fail_empty_ref() {
    Log::active().write("Fatal: an empty Ref was dereferenced");
    std::abort();
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      previous_log_(&Log::active()),
      previous_engine_(current_engine),
      random_(config_.seed) {
    log_.set_echo(config_.echo_log);
    Log::install(&log_);
    // Set before the store and scenes are built, so code they run can already reach this engine.
    // Nested engines must be destroyed in reverse order, as each restores the one it found.
    current_engine = this;
    prefs_ = std::make_unique<PrefsStore>(config_.data_dir);
    scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
    // Scenes go first: their destroy hooks may still write to the store.
    scenes_.reset();
    prefs_.reset();
    services_.clear();
    current_engine = previous_engine_;
    Log::install(previous_log_);
}

Engine& Engine::current() {
    if (!current_engine) {
        Log::active().write("Fatal: no engine is running");
        std::abort();
    }
    return *current_engine;
}

bool Engine::has_current() {
    return current_engine != nullptr;
}

void Engine::step() {
    step(config_.frame_time);
}

void Engine::step(float real_dt) {
    // The destructor clears the flag even when a hook throws.
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
        InFrame(const InFrame&) = delete;
        InFrame& operator=(const InFrame&) = delete;
    } in_frame(in_frame_);
    time_.begin_frame(real_dt);
    input_.begin_frame(time_.unscaled_delta_time());

    for (int steps = time_.take_fixed_steps(); steps > 0; --steps) {
        time_.begin_fixed_step();
        scene().run_fixed_step();
        time_.end_fixed_step();
    }
    // Held for the rest of the frame; pending loads are applied after its last use.
    Scene& s = scene();
    s.run_starts();
    s.run_updates();
    s.timers().fire();
    s.routines().resume_frame();
    s.run_late_updates();
    s.run_end_of_frame();
    scenes_->apply_pending();
    prefs_->flush();
}

void Engine::run_frames(int frames) {
    for (int i = 0; i < frames; ++i)
        step();
}

void Engine::run_for(double seconds) {
    // The small margin keeps rounding in the summed time from costing an extra frame.
    const double end = time_.unscaled_time_precise() + seconds - 1e-9;
    while (time_.unscaled_time_precise() < end)
        step();
}

}  // namespace sp
