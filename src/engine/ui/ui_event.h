#pragma once
// A list of listeners a widget calls when something happens (a click, a value change).
// Calling works on a snapshot of the list, so a listener may add or remove listeners, or
// destroy the widget that owns the event, while it runs: removals take effect from the next
// call, and the snapshot keeps every listener alive until the call is over. A short list is
// snapshot on the stack, so a click allocates nothing.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sp {

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for remove_listener; an empty function is ignored and gets id 0.
    int add_listener(Listener listener) {
        if (!listener) return 0;
        int id = ++last_id_;
        listeners_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    // False when no listener has that id.
    bool remove_listener(int id) {
        return std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void remove_all_listeners() { listeners_.clear(); }
    int listener_count() const { return static_cast<int>(listeners_.size()); }

    // Calls every listener in the order added. Touches no member after taking the snapshot.
    void invoke(Args... args) const {
        const std::size_t count = listeners_.size();
        if (count <= kOnStack) {
            std::array<std::shared_ptr<Listener>, kOnStack> snapshot;
            for (std::size_t i = 0; i < count; ++i)
                snapshot[i] = listeners_[i].listener;
            for (std::size_t i = 0; i < count; ++i)
                (*snapshot[i])(args...);
            return;
        }
        std::vector<std::shared_ptr<Listener>> snapshot;
        snapshot.reserve(count);
        for (const Entry& e : listeners_)
            snapshot.push_back(e.listener);
        for (const auto& listener : snapshot)
            (*listener)(args...);
    }

  private:
    static constexpr std::size_t kOnStack = 4;
    struct Entry {
        int id;
        std::shared_ptr<Listener> listener;
    };
    std::vector<Entry> listeners_;
    int last_id_ = 0;
};

}  // namespace sp
