#pragma once
// Owns the running routines of one scene and resumes them at their points of the frame.
#include <cstdint>
#include <vector>

#include "engine/time/routine.h"

namespace sp {

class Time;

class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait, then keeps it until it ends or is stopped.
    RoutineHandle start(Component* owner, Routine routine, uint64_t parent_id = 0);
    void stop(RoutineHandle handle);
    void stop_owner(const Component* owner);
    void stop_all();

    // Frame phase: resumes routines whose frame, time or condition wait is over.
    void resume_frame();
    // After each fixed step: resumes routines waiting for it.
    void resume_fixed();

    bool running(RoutineHandle handle) const;
    int count() const;
    int count(const Component* owner) const;
    const Time& time() const { return time_; }

  private:
    struct Entry {
        uint64_t id;
        Component* owner;
        Routine::Handle handle;
        bool stopped = false;
    };

    bool ready(const RoutineWait& wait, bool fixed) const;
    void resume(size_t index);
    void finish(size_t index);
    void compact();
    void resume_pass(bool fixed);

    const Time& time_;
    std::vector<Entry> entries_;
    uint64_t next_id_ = 1;
    uint64_t running_id_ = 0;
    int pass_depth_ = 0;
    bool dirty_ = false;
};

}  // namespace sp
