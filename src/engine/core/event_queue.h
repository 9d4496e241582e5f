#pragma once
// Named events a game publishes for whoever follows along (a runner's report, an autopilot, the
// window's feedback). Kept for a while and read by position, so a reader that looks once a
// frame sees every event in order, even one published by an object destroyed since.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"

namespace sp {

// An event's name: text fixed when the program is built, so an event keeps a view of it and
// publishing copies no text.
class EventName {
  public:
    template <std::size_t N>
    consteval EventName(const char (&text)[N]) : text_(text, N - 1) {}
    constexpr std::string_view view() const { return text_; }
    friend constexpr bool operator==(EventName a, EventName b) { return a.text_ == b.text_; }

  private:
    std::string_view text_;
};

struct GameEvent {
    EventName name;
    int value = 0;
    int other = 0;
    std::string text;
    int frame = 0;  // the frame it was published in
};

class EventQueue : public EngineService {
  public:
    // Room for every kept event from the start: the queue never grows while a match runs.
    explicit EventQueue(Engine& engine) : engine_(engine) { events_.reserve(kKept); }

    void publish(EventName name, int value = 0, int other = 0, std::string text = {});

    // The events after `cursor` (a position from an earlier call, 0 at first); moves the cursor
    // past them. A reader that fell more than the kept span behind skips what was dropped.
    std::span<const GameEvent> read(uint64_t& cursor) const;
    uint64_t end() const { return first_ + events_.size(); }

    static constexpr size_t kKept = 4096;

  private:
    Engine& engine_;
    std::vector<GameEvent> events_;
    uint64_t first_ = 0;  // position of events_[0]
};

}  // namespace sp
