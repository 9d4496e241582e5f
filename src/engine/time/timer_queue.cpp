/*
 * Keeps delayed and repeating calls in a flat list and runs the due ones from fire(). Names are
 * interned to numbers, so finding an entry compares an owner and an integer. While firing_ is set,
 * cancelling and clearing only mark entries done, because fire() is holding indices into entries_;
 * the marked ones are erased when it ends.
 */
#include "engine/time/timer_queue.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/time/time.h"
#include "engine/util/log.h"

namespace sp {

namespace {
constexpr double kDueEpsilon = 1e-5;
constexpr size_t kReserved = 64;     // pending calls before the queue first grows
constexpr size_t kNames = 128;       // distinct names before their list first grows
constexpr size_t kNameChunk = 2048;  // bytes of name text per chunk
}  // namespace

TimerQueue::TimerQueue(const Time& time) : time_(time) {
    entries_.reserve(kReserved);
    due_scratch_.reserve(kReserved);
    names_.reserve(kNames);
    name_chunks_.reserve(4);
    chunk_size_ = chunk_left_ = kNameChunk;
    name_chunks_.push_back(std::make_unique<char[]>(kNameChunk));
}

// Returns the name's number, storing its text on first use. Names are not removed again, so a
// number stays good for the life of the queue.
uint32_t TimerQueue::intern(std::string_view name) {
    if (const uint32_t known = find_name(name); known != kNoName) return known;
    // A name has to fit in one piece, so the rest of the old chunk is left unused. A 3000-byte
    // name gets a chunk of exactly 3000 bytes, and the next new name opens another.
    if (name.size() > chunk_left_) {
        chunk_size_ = std::max(kNameChunk, name.size());
        name_chunks_.push_back(std::make_unique<char[]>(chunk_size_));
        chunk_left_ = chunk_size_;
    }
    // Used bytes are size minus left. The views in names_ stay valid because a chunk's text does
    // not move when name_chunks_ grows.
    char* at = name_chunks_.back().get() + (chunk_size_ - chunk_left_);
    std::copy(name.begin(), name.end(), at);
    chunk_left_ -= name.size();
    names_.emplace_back(at, name.size());
    return static_cast<uint32_t>(names_.size() - 1);
}

uint32_t TimerQueue::find_name(std::string_view name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<uint32_t>(i);
    return kNoName;
}

void TimerQueue::add(const Component* owner, std::string_view name, float delay, float rate,
                     std::function<void()> fn) {
    if (!fn) return;
    // A bad delay means due at once, which is the next fire(); a non-finite rate makes the call
    // one-shot.
    if (!std::isfinite(delay) || delay < 0.0f) delay = 0.0f;
    if (!std::isfinite(rate)) rate = 0.0f;
    entries_.push_back(
        Entry{owner, intern(name), time_.time_precise() + delay, rate, next_seq_++, std::move(fn)});
}

void TimerQueue::cancel(const Component* owner, std::string_view name) {
    // Looks the name up without interning it, so cancelling an unknown name adds nothing to the
    // list.
    const uint32_t key = find_name(name);
    if (key == kNoName) return;
    for (auto& e : entries_)
        if (e.owner == owner && e.name == key) e.done = true;
    if (!firing_) std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

void TimerQueue::cancel_all(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.done = true;
    if (!firing_) std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

bool TimerQueue::pending(const Component* owner, std::string_view name) const {
    const uint32_t key = find_name(name);
    return key != kNoName && std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
               return !e.done && e.owner == owner && e.name == key;
           });
}

bool TimerQueue::pending(const Component* owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return !e.done && e.owner == owner; });
}

int TimerQueue::count() const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.done; }));
}

void TimerQueue::clear() {
    if (firing_) {
        for (auto& e : entries_)
            e.done = true;
        return;
    }
    entries_.clear();
}

// A call that throws is logged as an error; the other calls still run.
void TimerQueue::call(const std::function<void()>& fn, size_t index) {
    // Nothing thrown by the callable gets past here, so fire() goes on to restore the callable and
    // reset firing_.
    try {
        fn();
    } catch (const std::exception& e) {
        // Looked up again: the call may have grown the vector.
        log_error("Exception in timed call '", names_[entries_[index].name], "': ", e.what());
    } catch (...) {
        log_error("Exception in timed call '", names_[entries_[index].name], "': unknown error");
    }
}

void TimerQueue::fire() {
    const double now = time_.time_precise() + kDueEpsilon;
    due_scratch_.clear();
    // Due calls are collected before any runs, so one added by a callback waits for a later fire()
    // even with zero delay.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i].done && entries_[i].due <= now) due_scratch_.push_back(i);
    if (due_scratch_.empty()) return;
    std::sort(due_scratch_.begin(), due_scratch_.end(), [this](size_t a, size_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        // Equal due times run in the order they were added.
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    firing_ = true;
    for (size_t i : due_scratch_) {
        Entry& e = entries_[i];
        if (e.done) continue;  // cancelled by an earlier call this frame
        // Rescheduling counts from the due time, not from now, so repeats do not drift. An entry
        // runs once per fire(): due at 1.0 with rate 0.1 and fired at 1.35, it moves to 1.1 and
        // catches up on later calls. A one-shot is done before it runs, so pending() no longer
        // counts it inside its own callback.
        if (e.rate > 0.0f)
            e.due += e.rate;
        else
            e.done = true;
        // Move the callable out while it runs: it may add timers and grow the vector.
        std::function<void()> fn = std::move(e.fn);
        call(fn, i);
        // Fetched again since the call may have moved the entries. If the call cancelled itself,
        // its callable is dropped here.
        Entry& after = entries_[i];
        if (!after.done) after.fn = std::move(fn);
    }
    firing_ = false;
    std::erase_if(entries_, [](const Entry& e) { return e.done; });
}

}  // namespace sp
