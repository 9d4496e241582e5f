/*
 * Fills in the wait record that a suspended routine leaves on its promise, and frees coroutine
 * frames. The timed, frame, step and condition waits read the clock through the promise's runner,
 * so it must be set before a routine reaches one of them.
 */
#include "engine/time/routine.h"

#include <exception>

#include "engine/time/routine_runner.h"
#include "engine/time/time.h"
#include "engine/util/log.h"

namespace sp {

void Routine::promise_type::unhandled_exception() noexcept {
    // A throwing routine ends; the game goes on.
    try {
        // Rethrows the exception in flight so the handlers below can sort it by type.
        throw;
    } catch (const std::exception& e) {
        log("Routine stopped by an exception: ", e.what());
    } catch (...) {
        log("Routine stopped by an exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the new one is taken; the self-check keeps a
        // self-move from losing it.
        if (handle_) handle_.destroy();
        handle_ = other.release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineChildAwaiter::await_suspend(Routine::Handle parent) {
    auto& p = parent.promise();
    // Without a runner the parent carries on at once, and the child is destroyed with the awaiter,
    // its body never run.
    if (!p.runner) return false;
    RoutineHandle child = p.runner->start(p.owner, std::move(child_), p.id);
    if (!p.runner->running(child)) return false;  // finished at once: carry on
    // Resetting the whole record drops times and any predicate left from an earlier wait.
    p.wait = RoutineWait{};
    p.wait.kind = RoutineWait::Kind::Child;
    return true;
}

namespace {
RoutineWait timed(RoutineWait::Kind kind, double until_time, const Time& t) {
    RoutineWait w;
    w.kind = kind;
    w.until_time = until_time;
    w.frame = t.frame();
    w.fixed_step = t.fixed_step_count();
    return w;
}
}  // namespace

void seconds::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().runner->time();
    // The deadline is absolute: seconds(2) awaited at time 10.5 stores 12.5.
    h.promise().wait = timed(RoutineWait::Kind::Scaled, t.time_precise() + seconds_, t);
}

void real_seconds::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().runner->time();
    h.promise().wait = timed(RoutineWait::Kind::Real, t.unscaled_time_precise() + seconds_, t);
}

void next_frame::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().runner->time();
    h.promise().wait = timed(RoutineWait::Kind::NextFrame, 0.0, t);
}

void fixed_step::await_suspend(Routine::Handle h) const {
    const Time& t = h.promise().runner->time();
    h.promise().wait = timed(RoutineWait::Kind::FixedStep, 0.0, t);
}

void until::await_suspend(Routine::Handle h) {
    const Time& t = h.promise().runner->time();
    h.promise().wait = timed(RoutineWait::Kind::Until, 0.0, t);
    // Must follow the assignment above, which replaces the whole record and would clear the
    // predicate.
    h.promise().wait.predicate = std::move(predicate_);
}

}  // namespace sp
