#pragma once
// Timed calls by name ("invoke"), in scaled time, owned by a component.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sp {

class Component;
class Time;

class TimerQueue {
  public:
    explicit TimerQueue(const Time& time);

    // rate <= 0 makes a one-shot call.
    void add(const Component* owner, std::string_view name, float delay, float rate,
             std::function<void()> fn);
    void cancel(const Component* owner, std::string_view name);
    void cancel_all(const Component* owner);
    bool pending(const Component* owner, std::string_view name) const;
    bool pending(const Component* owner) const;
    int count() const;
    void clear();

    // Fires every call that is due, earliest first; calls added meanwhile wait for their time.
    void fire();

  private:
    void call(const std::function<void()>& fn, size_t index);
    // Names are kept once each, in chunks of text built with the queue, so that adding a call
    // copies no text and allocates nothing: a game calls by a few fixed names over and over.
    // Entries hold a name's number.
    static constexpr uint32_t kNoName = ~uint32_t{0};
    uint32_t intern(std::string_view name);
    uint32_t find_name(std::string_view name) const;

    struct Entry {
        const Component* owner;
        uint32_t name;
        double due;
        float rate;
        uint64_t seq;
        std::function<void()> fn;
        bool done = false;
    };

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<size_t> due_scratch_;
    std::vector<std::string_view> names_;
    std::vector<std::unique_ptr<char[]>> name_chunks_;
    size_t chunk_size_ = 0;  // of the last chunk
    size_t chunk_left_ = 0;  // unused bytes at its end
    uint64_t next_seq_ = 0;
    bool firing_ = false;
};

}  // namespace sp
