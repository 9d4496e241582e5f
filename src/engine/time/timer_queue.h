#pragma once
// Timed calls by name ("invoke"), in scaled time, owned by a component.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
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
    // Names are kept once each, so that adding a call copies no text: a game calls by a few
    // fixed names over and over.
    const std::string* intern(std::string_view name);
    const std::string* find_name(std::string_view name) const;

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    struct Entry {
        const Component* owner;
        const std::string* name;
        double due;
        float rate;
        uint64_t seq;
        std::function<void()> fn;
        bool done = false;
    };

    const Time& time_;
    std::vector<Entry> entries_;
    std::vector<size_t> due_scratch_;
    std::unordered_set<std::string, NameHash, std::equal_to<>> names_;
    uint64_t next_seq_ = 0;
    bool firing_ = false;
};

}  // namespace sp
