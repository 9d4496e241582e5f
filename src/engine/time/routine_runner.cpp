/*
 * Drives coroutines in segments: start() runs one to its first wait, and the frame and fixed
 * passes later resume those whose wait is over. While pass_depth_ is above zero, stopping only
 * marks an entry; compact() destroys the marked frames once the depth is back to zero. Indices
 * therefore stay valid during a pass, but references into entries_ do not, since a resumed routine
 * may start others and grow the vector.
 */
#include "engine/time/routine_runner.h"

#include <algorithm>

#include "engine/time/routine_frames.h"
#include "engine/time/time.h"

namespace sp {

namespace {
// Waits are counted in float frame steps; without slack a 0.1 s wait wakes a frame late.
constexpr double kWaitEpsilon = 1e-5;
constexpr size_t kReserved = 64;  // running routines before the list first grows
}  // namespace

RoutineRunner::RoutineRunner(const Time& time) : time_(time) {
    entries_.reserve(kReserved);
    routine_frames::prefill();
}

// Entries hold plain handles that free nothing by themselves, so routines still waiting have to be
// destroyed here.
RoutineRunner::~RoutineRunner() {
    stop_all();
}

RoutineHandle RoutineRunner::start(Component* owner, Routine routine, uint64_t parent_id) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    // Ids count up from 1, which leaves 0 free to mean no parent and no running routine.
    uint64_t id = next_id_++;
    auto& p = h.promise();
    p.runner = this;
    p.owner = owner;
    p.id = id;
    p.parent_id = parent_id;
    entries_.push_back(Entry{id, owner, h});
    ++pass_depth_;  // keep indices stable while the first segment runs
    resume(entries_.size() - 1);
    --pass_depth_;
    if (pass_depth_ == 0) compact();
    return RoutineHandle{id};
}

void RoutineRunner::stop(RoutineHandle handle) {
    for (auto& e : entries_)
        if (e.id == handle.id && !e.stopped) {
            e.stopped = true;
            dirty_ = true;
        }
    if (pass_depth_ == 0) compact();
}

void RoutineRunner::stop_owner(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner && !e.stopped) {
            e.stopped = true;
            dirty_ = true;
        }
    if (pass_depth_ == 0) compact();
}

void RoutineRunner::stop_all() {
    for (auto& e : entries_)
        e.stopped = true;
    dirty_ = true;
    if (pass_depth_ == 0) compact();
}

bool RoutineRunner::running(RoutineHandle handle) const {
    for (const auto& e : entries_)
        if (e.id == handle.id) return !e.stopped;
    return false;
}

int RoutineRunner::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

int RoutineRunner::count(const Component* owner) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return !e.stopped && e.owner == owner;
    }));
}

bool RoutineRunner::ready(const RoutineWait& w, bool fixed) const {
    using K = RoutineWait::Kind;
    // FixedStep waits are served by the fixed pass alone and need a later step: one holding step 5
    // is ready at count 6.
    if (fixed) return w.kind == K::FixedStep && time_.fixed_step_count() > w.fixed_step;
    if (w.kind == K::Ready) return true;
    if (time_.frame() <= w.frame) return false;  // every wait lasts at least until the next frame
    switch (w.kind) {
        case K::NextFrame:
            return true;
        case K::Scaled:
            return time_.time_precise() + kWaitEpsilon >= w.until_time;
        case K::Real:
            return time_.unscaled_time_precise() + kWaitEpsilon >= w.until_time;
        case K::Until:
            // An empty predicate counts as met, so such a wait ends on the next frame.
            return !w.predicate || w.predicate();
        default:
            return false;
    }
}

void RoutineRunner::resume(size_t index) {
    Routine::Handle h = entries_[index].handle;
    uint64_t id = entries_[index].id;
    // Saved because a routine can start another inside its own segment; the outer id is put back
    // when the inner one suspends.
    uint64_t outer = running_id_;
    running_id_ = id;
    // Cleared before resuming, so that a wait already served is not left behind for the next pass.
    h.promise().wait = RoutineWait{};
    h.resume();
    running_id_ = outer;
    // The vector may have grown while the routine ran: look the entry up again.
    if (h.done()) finish(index);
}

void RoutineRunner::finish(size_t index) {
    Entry& e = entries_[index];
    e.stopped = true;
    dirty_ = true;
    uint64_t parent = e.handle.promise().parent_id;
    if (!parent) return;
    // A live parent has its wait replaced by a default one, whatever it was waiting for; a parent
    // that is stopped or gone is passed over.
    for (auto& p : entries_)
        if (p.id == parent && !p.stopped) p.handle.promise().wait = RoutineWait{};
}

void RoutineRunner::compact() {
    if (!dirty_) return;
    dirty_ = false;
    for (auto& e : entries_)
        if (e.stopped && e.id != running_id_) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
    // A routine that stopped itself is destroyed once it has suspended.
    for (const auto& e : entries_)
        if (e.stopped) dirty_ = true;
}

void RoutineRunner::resume_pass(bool fixed) {
    ++pass_depth_;
    // The size is read again on each turn, so routines started during this pass are reached too;
    // ready() holds their timed waits back until a later frame.
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.stopped || e.id == running_id_) continue;
        if (ready(e.handle.promise().wait, fixed)) resume(i);
    }
    --pass_depth_;
    if (pass_depth_ == 0) compact();
}

void RoutineRunner::resume_frame() {
    resume_pass(false);
}
void RoutineRunner::resume_fixed() {
    resume_pass(true);
}

}  // namespace sp
