/*
 * Defines the coroutine type and the objects it can co_await. Calling a routine creates a
 * suspended frame owned by the returned Routine, until release() passes that ownership on. An
 * await that suspends describes what it waits for in the promise's RoutineWait, next to the
 * runner, owner and ids. Waits for time, a frame or a step always suspend, while a condition
 * already met or a child that finishes at once lets the routine go straight on.
 */
#pragma once
// Routines: C++20 coroutines that wait for time, a frame, a fixed step or a condition.
//
//   Routine Door::open() {
//       co_await seconds(2.0f);
//       co_await until([this] { return unlocked; });
//   }
//   start_routine(open());
//
// Routines are member functions taking parameters by value: a capturing lambda coroutine or a
// reference parameter dangles after the first suspension.
#include <coroutine>
#include <cstdint>
#include <functional>

#include "engine/time/routine_frames.h"

namespace sp {

class Component;
class RoutineRunner;
class Routine;
class RoutineChildAwaiter;

// The kind decides which fields count: until_time is a deadline on the scaled clock for Scaled and
// the unscaled one for Real, and predicate belongs to Until.
struct RoutineWait {
    enum class Kind { Ready, NextFrame, Scaled, Real, FixedStep, Until, Child };
    Kind kind = Kind::Ready;
    double until_time = 0.0;
    uint64_t frame = 0;
    uint64_t fixed_step = 0;
    std::function<bool()> predicate;
};

// A plain id that owns nothing; copies compare equal, and 0 stands for no routine.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        RoutineRunner* runner = nullptr;
        Component* owner = nullptr;
        uint64_t id = 0;
        uint64_t parent_id = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // No line of the body runs at the call, which leaves time to set runner, owner and id on
        // the promise first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Keeps the frame alive after the body ends, so its owner can still query and destroy it.
        // Without this the frame would free itself and the destroy() in ~Routine would act on
        // freed memory.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        // The promise's operator new serves the entire coroutine frame, locals and parameters
        // included; release gets the size back through the sized delete.
        static void* operator new(std::size_t size) { return routine_frames::allocate(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routine_frames::release(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.release()) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // The caller takes over the duty to destroy the frame; this Routine is left empty and its
    // destructor does nothing.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // `co_await child()` runs the child routine and resumes when it has finished.
    RoutineChildAwaiter operator co_await() &&;

  private:
    Handle handle_;
};

class RoutineChildAwaiter {
  public:
    // Holds the child by value, so its frame has an owner until await_suspend moves it to the
    // runner.
    explicit RoutineChildAwaiter(Routine child) : child_(std::move(child)) {}
    // An empty Routine counts as finished, so awaiting it does not suspend.
    bool await_ready() const noexcept { return !child_; }
    bool await_suspend(Routine::Handle parent);
    void await_resume() const noexcept {}

  private:
    Routine child_;
};

// Works on rvalues only: a named routine needs co_await std::move(r), which leaves r empty.
inline RoutineChildAwaiter Routine::operator co_await() && {
    return RoutineChildAwaiter(std::move(*this));
}

// Awaiters. They have constructors (not aggregates) on purpose: g++ 12 mishandles braced ones.
class seconds {
  public:
    explicit seconds(float s) : seconds_(s) {}
    // Suspends even for a zero or negative duration.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

class real_seconds {
  public:
    explicit real_seconds(float s) : seconds_(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}

  private:
    float seconds_;
};

class next_frame {
  public:
    next_frame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class fixed_step {
  public:
    fixed_step() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

class until {
  public:
    explicit until(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
    // Checked once before suspending. An empty function counts as met, which also keeps it from
    // being called or stored.
    bool await_ready() const { return !predicate_ || predicate_(); }
    // Not const, unlike the other waits, because it moves the predicate into the promise.
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}

  private:
    std::function<bool()> predicate_;
};

}  // namespace sp
