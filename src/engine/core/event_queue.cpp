/*
 * Stores events under positions that keep counting up when old events are dropped, so readers'
 * cursors keep their meaning.
 */
#include "engine/core/event_queue.h"

#include <algorithm>

namespace sp {

void EventQueue::publish(EventName name, int value, int other, std::string text) {
    if (events_.size() >= kKept) {
        // Drop the older half at once, so publishing stays cheap.
        const size_t drop = kKept / 2;
        events_.erase(events_.begin(), events_.begin() + static_cast<std::ptrdiff_t>(drop));
        first_ += drop;
    }
    events_.push_back({name, value, other, std::move(text), engine_.time().frame_count()});
}

std::span<const GameEvent> EventQueue::read(uint64_t& cursor) const {
    // When 4096 events are held, the next publish drops 2048: first_ becomes 2048, and a cursor of
    // 100 is raised to it.
    const uint64_t from = std::clamp(cursor, first_, end());
    cursor = end();
    return std::span<const GameEvent>(events_).subspan(static_cast<size_t>(from - first_));
}

}  // namespace sp
