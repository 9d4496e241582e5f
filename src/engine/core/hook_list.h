#pragma once
// The components a frame phase calls: started, enabled components on active objects whose type
// overrides that phase's hook, in creation order. Entries that stopped qualifying are skipped
// and dropped after the walk; the lists only grow when a component starts or comes back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sp {

class Component;

enum class Phase : std::uint8_t { FixedUpdate, Update, LateUpdate };
inline constexpr std::size_t kPhaseCount = 3;

constexpr std::uint8_t phase_bit(Phase phase) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(phase));
}
inline constexpr std::uint8_t kAllPhases = (1u << kPhaseCount) - 1;

class HookList {
  public:
    explicit HookList(Phase phase) : bit_(phase_bit(phase)) {}

    // Adds the component in its creation order unless it is listed already.
    void add(Component& component);
    // Counts the scene's components whose type overrides the phase, so that the list grows
    // once to hold all of them (a pool's hidden copies included) rather than step by step
    // while a match runs.
    void note_created(const Component& component);
    void note_freed(const Component& component);
    // Takes out components that are about to be freed.
    template <class Pred>
    void remove_if(Pred gone);
    void clear();

    // Calls `call(component)` on every listed component that qualifies at its turn. A hook may
    // add, enable, disable or free components: the walk resumes after the one it just called.
    template <class F>
    void walk(F&& call);

    std::size_t size() const { return items_.size(); }

  private:
    static bool qualifies(const Component& c);
    static std::uint64_t order_of(const Component& c);
    std::size_t position_after(std::uint64_t order) const;
    void drop_stale();
    void unlist(Component& c);

    std::vector<Component*> items_;
    std::size_t potential_ = 0;  // components that could be listed
    std::uint64_t version_ = 0;  // bumped on every change of items_
    std::uint8_t bit_;
};

template <class Pred>
void HookList::remove_if(Pred gone) {
    std::size_t kept = 0;
    for (Component* c : items_)
        if (!gone(c)) items_[kept++] = c;
    if (kept == items_.size()) return;
    items_.resize(kept);
    ++version_;
}

template <class F>
void HookList::walk(F&& call) {
    bool stale = false;
    for (std::size_t i = 0; i < items_.size();) {
        Component* c = items_[i];
        if (!qualifies(*c)) {
            stale = true;
            ++i;
            continue;
        }
        const std::uint64_t order = order_of(*c);
        const std::uint64_t version = version_;
        call(*c);
        i = version == version_ ? i + 1 : position_after(order);
    }
    if (stale) drop_stale();
}

}  // namespace sp
